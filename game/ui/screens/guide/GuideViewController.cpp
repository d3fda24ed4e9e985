/*
 * Holds at most one guide view and refills it while it lives. Show, CloseGuide and ExistView all
 * get it through View(), so a doomed view counts as gone for each of them and the next Show makes
 * a new one.
 */
#include "game/ui/screens/guide/GuideViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/guide/GuideView.h"

namespace Korvane {

GuideView* GuideViewController::View() const {
    GuideView* view = guideView.Get();
    // The component and its object can be doomed separately, so both are checked.
    if (!view || view->IsDoomed() || view->GetGameObject()->IsDoomed()) return nullptr;
    return view;
}

bool GuideViewController::ExistView() const { return View() != nullptr; }

bool GuideViewController::Show(const std::vector<Engine::SpritePtr>& sprites) {
    GuideView* view = View();
    if (!view) {
        const UIFrameWork::UIType* type = nullptr;
        view = CreateView<GuideView>(type);
        guideView = view;
    }
    if (!view) {
        Engine::Log::Warning("GuideViewController: the guide view could not be made");
        return false;
    }
    view->FillContent(sprites);
    return true;
}

void GuideViewController::CloseGuide() {
    if (GuideView* view = View()) CloseView(view);
    // Dropped at once, so a Show right after the close makes a new view.
    guideView.Reset();
}

void GuideViewController::RegisterHandlers() {
    WithEvent(UiEvents::GuideClose, [this]() -> Engine::Task<> {
        CloseGuide();
        return Engine::Tasks::CompletedTask();
    });
}

}  // namespace Korvane
