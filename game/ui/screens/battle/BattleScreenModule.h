#pragma once

namespace Korvane {

/// Registers the battle and stage result screens' component types.
void RegisterBattleScreenComponents();

}  // namespace Korvane
