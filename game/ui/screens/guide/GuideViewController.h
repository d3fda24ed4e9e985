#pragma once
/// GuideViewController: opens the guide screen with a guide's pictures and closes it on "guide.close". Made by
/// the controller centre the first time a guide is shown (UIManager::ShowGuide) and kept; each guide after a
/// close gets a new view, one shown while another is open replaces its pictures.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/core/ViewControllerBase.h"

namespace Korvane {

class GuideView;

class GuideViewController : public UIFrameWork::ViewControllerBase {
public:
    /// Shows the pictures; false (nothing shown) when the view could not be made.
    bool Show(const std::vector<Engine::SpritePtr>& sprites);
    /// Closes the open guide view, if any.
    void CloseGuide();
    /// A guide view is open: it lives and is not on its way out. Derived from the view itself, so a view taken
    /// away by anything but its close button no longer counts.
    bool ExistView() const;
    GuideView* View() const;

    void RegisterHandlers() override;

private:
    Engine::Ref<GuideView> guideView;
};

}  // namespace Korvane
