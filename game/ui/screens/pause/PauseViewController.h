#pragma once
/// PauseViewController: the pause menu's run. "pause.enter" (Esc with no screen to close) makes the controller
/// and shows the menu; the battle stands still meanwhile (the clock's time scale is 0, so the monster's turn,
/// bullets, tweens and timed waits wait; the menu itself needs none of them). "pause.close" puts the time scale
/// back and ends the controller; "pause.quit" quits as closing the window does, saving the progress.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/core/ViewControllerBase.h"

namespace Korvane {

class PauseView;

class PauseViewController : public UIFrameWork::ViewControllerBase {
public:
    /// Nothing without a UI root or while the menu is open.
    static Engine::Task<> Enter();
    Engine::Task<> Show();
    bool IsShowing() const { return showing; }
    void Close();
    PauseView* View() const;

    void RegisterHandlers() override;

protected:
    void OnDestroy() override;

private:
    void RestoreTime();
    Engine::Ref<PauseView> view;
    std::unique_ptr<Engine::AsyncSemaphore> semaphore;
    bool showing = false;
    bool timeHeld = false;
    float heldScale = 1;
};

}  // namespace Korvane
