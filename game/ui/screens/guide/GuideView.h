#pragma once
/// GuideView: the tutorial screen. It pages through the guide's pictures with a counter ("2/3"), a previous
/// button hidden on the first page, a next button hidden on the last, and a close button that posts
/// "guide.close" (its controller closes it). Each picture's caption is the language file's "guide.<picture>"
/// text, drawn on the picture's caption strip. A full-screen backdrop under the panel takes every click, so the
/// battle under it is not live while a guide is up.
///
/// Template "Prefab/UI/GuideView": "CloseBtn", "Main/PrevBtn", "Main/NextBtn" (Buttons), "Main/Content" (Image),
/// "Main/Content/Caption" and "Main/Count" (Texts).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/views/BaseGameView.h"

namespace Korvane {

class GuideView : public UIFrameWork::BaseGameView {
public:
    /// Shows the pictures from the first; an empty list shows an empty page "0/0" with no paging.
    void FillContent(const std::vector<Engine::SpritePtr>& sprites);
    void Prev();
    void Next();

    int CurGuideIndex() const { return curGuideIndex; }
    int PageCount() const { return static_cast<int>(guides.size()); }
    Engine::Button* CloseBtn() const { return closeBtn.Get(); }
    Engine::Button* PrevBtn() const { return prevBtn.Get(); }
    Engine::Button* NextBtn() const { return nextBtn.Get(); }
    Engine::Text* CountText() const { return countText.Get(); }
    Engine::Image* ContentImg() const { return contentImg.Get(); }

protected:
    void Awake() override;

private:
    void SetByIndex(int index);
    void ShowPaging();
    void PressClose();

    Engine::Ref<Engine::Button> closeBtn;
    Engine::Ref<Engine::Button> prevBtn;
    Engine::Ref<Engine::Button> nextBtn;
    Engine::Ref<Engine::Image> contentImg;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::Text> captionText;
    std::vector<Engine::SpritePtr> guides;
    int curGuideIndex = 0;
};

}  // namespace Korvane
