#pragma once
/// Registration of the battle controller with the template registry (the game scene names it).
namespace Korvane {
/// Idempotent.
void RegisterBattleComponents();
}
