#pragma once
namespace Korvane {
/// Registers the settings panel's and the pause menu's component types.
void RegisterSettingsScreens();
}  // namespace Korvane
