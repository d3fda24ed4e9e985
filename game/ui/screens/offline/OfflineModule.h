#pragma once
namespace Korvane {
/// Registers the offline reward screen's component types.
void RegisterOfflineScreen();
}  // namespace Korvane
