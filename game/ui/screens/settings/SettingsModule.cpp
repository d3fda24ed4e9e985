/*
 * Binds four component classes to string names in the engine's registry, a view and its controller
 * for each of the two screens; the strings are spelled exactly like the classes.
 */
#include "game/ui/screens/settings/SettingsModule.h"

#include "engine/content/Template.h"
#include "game/ui/screens/pause/PauseView.h"
#include "game/ui/screens/pause/PauseViewController.h"
#include "game/ui/screens/settings/SettingsView.h"
#include "game/ui/screens/settings/SettingsViewController.h"

namespace Korvane {

void RegisterSettingsScreens() {
    Engine::ComponentRegistry::Register<SettingsView>("SettingsView");
    Engine::ComponentRegistry::Register<SettingsViewController>("SettingsViewController");
    Engine::ComponentRegistry::Register<PauseView>("PauseView");
    Engine::ComponentRegistry::Register<PauseViewController>("PauseViewController");
}

}  // namespace Korvane
