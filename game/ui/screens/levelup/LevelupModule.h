#pragma once

namespace Korvane {

/// Registers the level-up screen's component types.
void RegisterLevelupComponents();

}  // namespace Korvane
