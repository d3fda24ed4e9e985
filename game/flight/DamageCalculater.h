#pragma once
/// DamageCalculater: the battle's damage formulas, read from the player values the roster set before the shot,
/// the current bullet and the current monster (through ComponentProvider) and the progress record.
namespace Korvane {

class DamageCalculater {
public:
    static constexpr float CrucialFactor = 1.5f;

    /// (A + B) x (1 + si + bi - sd - bd) x V x C x F x S x D: A the player's Atk, B the current bullet's Atk,
    /// si/bi/sd/bd the player's damage increases and decreases, V 1.5 for a vital hit, C the player's critical
    /// factor for a critical hit, F and S the active finisher and charge factors, D the monster's defensive
    /// power. The second factor never goes below 0 (no hit heals). A missing bullet adds no attack; a missing player or monster leaves its factors at 1.
    static float PlayerHitMonster(bool hitCrucial, bool critical);
    /// The current monster's attack (0 without one).
    static float MonsterHitPlayer();
};

}  // namespace Korvane
