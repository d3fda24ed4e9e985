/*
 * Runs the settings panel as one awaited task. Enter gets the controller and awaits Show, which
 * makes the view and then sleeps on a semaphore; the close event calls Close, whose release wakes
 * Show, and Enter then ends the controller.
 */
#include "game/ui/screens/settings/SettingsViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/settings/SettingsView.h"

namespace Korvane {

Engine::Task<> SettingsViewController::Enter() {
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    if (!center) {
        Engine::Log::Warning("SettingsViewController: no UI root, so no settings panel");
        co_return;
    }
    SettingsViewController* controller = center->GetViewController<SettingsViewController>();
    if (!controller || controller->IsShowing()) co_return;
    // The controller may be destroyed during the wait, so it is reached afterwards only through
    // this handle, never through the raw pointer.
    Engine::Ref<SettingsViewController> self(controller);
    co_await controller->Show();
    if (SettingsViewController* live = self.Get(); live && !live->IsDoomed()) live->Exit();
}

// A view already marked for destruction, by itself or with its object, counts as gone.
SettingsView* SettingsViewController::View() const {
    SettingsView* v = view.Get();
    return v && !v->IsDoomed() && !v->GetGameObject()->IsDoomed() ? v : nullptr;
}

Engine::Task<> SettingsViewController::Show() {
    const UIFrameWork::UIType* type = nullptr;
    SettingsView* made = CreateView<SettingsView>(type);
    if (!made) {
        Engine::Log::Warning("SettingsViewController: the settings view could not be made");
        co_return;
    }
    view = made;
    showing = true;
    // A fresh semaphore without permits for each run: the wait cannot end on a release left from
    // an earlier one.
    semaphore = std::make_unique<Engine::AsyncSemaphore>(0, 1);
    OpenOneShot();
    co_await semaphore->WaitAsync();
    showing = false;
}

void SettingsViewController::Close() {
    // The one-shot gate that Show opened is shut before the waiting task is released. Before the
    // first Show there is no semaphore and nothing to wake.
    CloseOneShot();
    if (semaphore) semaphore->Release();
}

void SettingsViewController::RegisterHandlers() {
    WithOneShotEvent(UiEvents::SettingsClose, [this]() -> Engine::Task<> {
        Close();
        return Engine::Tasks::CompletedTask();
    });
}

}  // namespace Korvane
