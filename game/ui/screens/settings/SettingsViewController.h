#pragma once
/// SettingsViewController: the settings panel's run. The home overlay (its gear button) and the pause menu
/// post "settings.enter"; Enter makes the controller, shows the panel, and ends the controller when the panel
/// closes on "settings.close". While the panel is open a second "settings.enter" does nothing.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/core/ViewControllerBase.h"

namespace Korvane {

class SettingsView;

class SettingsViewController : public UIFrameWork::ViewControllerBase {
public:
    /// The "settings.enter" step: shows the panel and, once it closed, ends the controller. Nothing without a
    /// UI root or while the panel is open.
    static Engine::Task<> Enter();
    /// Shows the panel; completes when it is closed (at once when no view could be made).
    Engine::Task<> Show();
    bool IsShowing() const { return showing; }
    void Close();
    SettingsView* View() const;

    void RegisterHandlers() override;

private:
    Engine::Ref<SettingsView> view;
    std::unique_ptr<Engine::AsyncSemaphore> semaphore;
    bool showing = false;
};

}  // namespace Korvane
