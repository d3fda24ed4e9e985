/*
 * Fills the two screens shown at the end of a stage and turns their buttons into UI events. In
 * both, Awake looks the parts up by path in the template and wires the buttons through Posts, and
 * SetContent later writes the numbers of the finished stage. The views decide nothing themselves:
 * a click leaves as an event on the view's own event centre. A part missing from the template is
 * skipped, so the rest of the screen still works.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/IViewEventCenter.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/screens/result/StageClearView.h"
#include "game/ui/screens/result/StageFailView.h"

namespace Korvane {

namespace {


// The button posts its event on the view's queue with a click; the controller's one-shot gate makes a second
// press of the same screen do nothing.
void Posts(UIFrameWork::BaseGameView& view, Engine::Button* button, const UIFrameWork::UiEventKey<UIFrameWork::NoPayload>& key) {
    if (!button) return;
    // Both captures are references, so the view and the key must outlive the listener; the keys
    // passed below are the shared UiEvents objects, not temporaries.
    button->OnClick().AddListener([&view, &key] {
        if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
        // The centre is looked up at the click, not when the listener is added; without one the
        // click only sounds.
        if (UIFrameWork::IViewEventCenter* center = view.ViewEventCenter()) key.RaiseOn(*center);
    });
}

}  // namespace

void StageClearView::Awake() {
    BaseGameView::Awake();
    titleText = FindComponent<Engine::Text>("Main/Content/Title/Data");
    bulletImg = FindComponent<Engine::Image>("Main/Content/Bullet/Icon");
    diamondText = FindComponent<Engine::Text>("Main/Content/Diamond/Data");
    continueBtn = FindComponent<Engine::Button>("Main/Content/BtnHub/ContinueBtn");
    backBtn = FindComponent<Engine::Button>("Main/Content/BtnHub/BackBtn");
    // The buttons are children of the view and go with it.
    Posts(*this, continueBtn.Get(), UiEvents::StageClearContinue);
    Posts(*this, backBtn.Get(), UiEvents::StageClearBack);
}

// Without the icon's Image the bullet row keeps whatever state it had, while title and diamonds
// are still written.
void StageClearView::SetContent(int stageLevel, int diamond, Engine::SpritePtr bulletIcon) {
    UiText::SetFormatted(titleText.Get(), "stageClear.title", {std::to_string(stageLevel)});
    if (Engine::Text* t = diamondText.Get()) t->SetText(std::to_string(diamond));
    Engine::Image* img = bulletImg.Get();
    if (!img) return;
    // Read before the move below, which may leave bulletIcon empty; testing the pointer afterwards
    // could hide a row that has just got its icon.
    const bool shown = bulletIcon != nullptr;
    if (shown) img->SetSprite(std::move(bulletIcon));
    // The icon's parent is switched, not the icon, so everything in the row goes with it. A null
    // icon leaves the old sprite on the hidden image.
    if (Engine::Transform* row = img->GetTransform()->GetParent()) row->GetGameObject()->SetActive(shown);
}

bool StageClearView::BulletRowShown() const {
    // Follows the same path from icon to parent that SetContent switches; a missing image or
    // parent counts as not shown.
    Engine::Image* img = bulletImg.Get();
    Engine::Transform* row = img ? img->GetTransform()->GetParent() : nullptr;
    return row && row->GetGameObject()->ActiveSelf();
}

void StageFailView::Awake() {
    BaseGameView::Awake();
    titleText = FindComponent<Engine::Text>("Main/Title/Data");
    monsterText = FindComponent<Engine::Text>("Main/Monster/Data");
    continueBtn = FindComponent<Engine::Button>("Main/BtnHub/ContinueBtn");
    backBtn = FindComponent<Engine::Button>("Main/BtnHub/BackBtn");
    Posts(*this, continueBtn.Get(), UiEvents::StageFailContinue);
    Posts(*this, backBtn.Get(), UiEvents::StageFailBack);
}

void StageFailView::SetContent(int stageLevel, int monsterDied) {
    UiText::SetFormatted(titleText.Get(), "stageFail.title", {std::to_string(stageLevel)});
    if (Engine::Text* t = monsterText.Get()) t->SetText(std::to_string(monsterDied));
}

}  // namespace Korvane
