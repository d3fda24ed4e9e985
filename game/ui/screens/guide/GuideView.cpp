/*
 * Keeps a list of pictures and a current index, and draws the page from those two. FillContent,
 * Prev and Next share the same pair of steps: SetByIndex moves the index and draws picture,
 * caption and counter, then ShowPaging sets the buttons from the new index, so it has to come
 * second. The close button only raises an event; the view does not remove itself.
 */
#include "game/ui/screens/guide/GuideView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UiSingleton.h"
#include "framework/localization/Localization.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

namespace {

void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}

void SetShown(Engine::Button* button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

// The caption of a picture, from the language file; empty when it has none (or no language is loaded).
std::string CaptionOf(const Engine::SpritePtr& sprite) {
    auto* texts = UIFrameWork::UiSingleton<UIFrameWork::Localization>::Instance();
    if (!sprite || !texts || !texts->HasTable()) return {};
    // A picture named "aim" looks up "guide.aim"; a missing key gives an empty caption.
    return texts->GetText("guide." + sprite->Name()).value_or("");
}

}  // namespace

void GuideView::Awake() {
    BaseGameView::Awake();
    closeBtn = FindComponent<Engine::Button>("CloseBtn");
    prevBtn = FindComponent<Engine::Button>("Main/PrevBtn");
    nextBtn = FindComponent<Engine::Button>("Main/NextBtn");
    contentImg = FindComponent<Engine::Image>("Main/Content");
    countText = FindComponent<Engine::Text>("Main/Count");
    captionText = FindComponent<Engine::Text>("Main/Content/Caption");
    // The buttons are children of the view and go with it, so `this` outlives every click.
    if (Engine::Button* b = closeBtn.Get()) b->OnClick().AddListener([this] { PressClose(); });
    if (Engine::Button* b = prevBtn.Get())
        b->OnClick().AddListener([this] {
            PlayUiSound("btn_click");
            Prev();
        });
    if (Engine::Button* b = nextBtn.Get())
        b->OnClick().AddListener([this] {
            PlayUiSound("btn_click");
            Next();
        });
}

void GuideView::PressClose() {
    PlayUiSound("close");
    if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::GuideClose.RaiseOn(*center);
}

void GuideView::FillContent(const std::vector<Engine::SpritePtr>& sprites) {
    guides = sprites;
    curGuideIndex = 0;
    // Runs for an empty list too, which clears the picture and caption left from an earlier guide.
    SetByIndex(0);
    ShowPaging();
}

// Prev can be called without the button, so it checks the bound itself rather than rely on the
// button being hidden.
void GuideView::Prev() {
    if (curGuideIndex <= 0) return;
    SetByIndex(curGuideIndex - 1);
    ShowPaging();
}

// PageCount() is a signed int, so with no pages the bound is -1 and index 0 already stops here.
// With three pages the last step goes from 1 to 2.
void GuideView::Next() {
    if (curGuideIndex >= PageCount() - 1) return;
    SetByIndex(curGuideIndex + 1);
    ShowPaging();
}

// With a single page both tests fail (0 > 0 and 0 < 0), so neither button shows.
void GuideView::ShowPaging() {
    SetShown(prevBtn.Get(), curGuideIndex > 0);
    SetShown(nextBtn.Get(), curGuideIndex < PageCount() - 1);
}

// An index outside the list is still stored, but draws no picture and counts as page 0. The
// counter is one-based: index 1 of three pages reads "2/3".
void GuideView::SetByIndex(int index) {
    curGuideIndex = index;
    const bool has = index >= 0 && index < PageCount();
    const Engine::SpritePtr sprite = has ? guides[static_cast<size_t>(index)] : nullptr;
    if (Engine::Image* img = contentImg.Get()) {
        img->SetSprite(sprite);
        // Sizes the image to each picture in turn; without a sprite there is no size to take, so
        // the old one stays.
        if (sprite) img->SetNativeSize();
    }
    if (Engine::Text* caption = captionText.Get()) caption->SetText(CaptionOf(sprite));
    if (Engine::Text* count = countText.Get())
        count->SetText(std::to_string(has ? index + 1 : 0) + "/" + std::to_string(PageCount()));
}

}  // namespace Korvane
