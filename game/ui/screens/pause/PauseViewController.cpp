/*
 * Holds the game's clock at 0 for as long as the pause menu is up. Enter makes the controller and
 * awaits Show, which stops the clock and waits on a semaphore; Close restores the clock and
 * releases the wait, after which Enter ends the controller. RestoreTime is shared by Close and
 * OnDestroy, so the old scale comes back whichever way the menu goes.
 */
#include "game/ui/screens/pause/PauseViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/pause/PauseView.h"

namespace Korvane {

Engine::Task<> PauseViewController::Enter() {
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    if (!center) co_return;
    PauseViewController* controller = center->GetViewController<PauseViewController>();
    if (!controller || controller->IsShowing()) co_return;
    // The controller may be destroyed during the wait, so it is held by a Ref and checked again
    // before Exit. Exit is also reached when Show made no view.
    Engine::Ref<PauseViewController> self(controller);
    co_await controller->Show();
    if (PauseViewController* live = self.Get(); live && !live->IsDoomed()) live->Exit();
}

PauseView* PauseViewController::View() const {
    PauseView* v = view.Get();
    return v && !v->IsDoomed() && !v->GetGameObject()->IsDoomed() ? v : nullptr;
}

Engine::Task<> PauseViewController::Show() {
    const UIFrameWork::UIType* type = nullptr;
    PauseView* made = CreateView<PauseView>(type);
    if (!made) {
        Engine::Log::Warning("PauseViewController: the pause menu could not be made");
        co_return;
    }
    view = made;
    showing = true;
    Engine::Clock& clock = GetGameObject()->GetWorld().GetClock();
    // Kept so that a game running at scale 2 returns to 2 and not to 1. A second Show during the
    // hold would read 0 here, which the IsShowing check in Enter prevents.
    heldScale = clock.TimeScale();
    clock.SetTimeScale(0);
    timeHeld = true;
    semaphore = std::make_unique<Engine::AsyncSemaphore>(0, 1);
    OpenOneShot();
    co_await semaphore->WaitAsync();
    showing = false;
}

void PauseViewController::RestoreTime() {
    // The flag lets the scale be put back once per hold: after a normal Close, the call from
    // OnDestroy changes nothing.
    if (!timeHeld) return;
    timeHeld = false;
    GetGameObject()->GetWorld().GetClock().SetTimeScale(heldScale);
}

void PauseViewController::Close() {
    CloseOneShot();
    RestoreTime();
    if (semaphore) semaphore->Release();
}

// A menu taken away with its controller (a scene load) must not leave the game standing still.
void PauseViewController::OnDestroy() {
    RestoreTime();
    ViewControllerBase::OnDestroy();
}

void PauseViewController::RegisterHandlers() {
    WithOneShotEvent(UiEvents::PauseClose, [this]() -> Engine::Task<> {
        Close();
        return Engine::Tasks::CompletedTask();
    });
    WithOneShotEvent(UiEvents::PauseQuit, [this]() -> Engine::Task<> {
        Engine::Log::Info("Pause menu: quitting");
        GetGameObject()->GetWorld().RequestQuit();
        return Engine::Tasks::CompletedTask();
    });
}

}  // namespace Korvane
