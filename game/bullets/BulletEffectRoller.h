#pragma once
/// Draws fresh extra effects for a reforge: first a rarity class by its weight, then an effect of that class by
/// the effects' own weights, avoiding the groups the bullet already has. It only draws; writing the effects into
/// the bullet, charging and saving are the reforge screen's work.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/data/BulletExEffConfig.h"

namespace Korvane {

class BulletEffectRoller {
public:
    /// New effects for the unlocked slots, in slot order: 5 minus the number of locked groups given. Fewer when a
    /// drawn rarity has no effects.
    static std::vector<Config::BulletExEffConfig> Roll(const std::vector<int32_t>& curSubGroupIds = {});
    /// One rarity draw, 1 to 5 (6 only if the weights no longer cover the draw).
    static int32_t GetRandomRare();
    /// One effect of the rarity by weight, avoiding subGroupIds unless every effect of the rarity is in them.
    static std::optional<Config::BulletExEffConfig> GetFromRarity(int32_t rarity,
                                                                  const std::vector<int32_t>& subGroupIds = {});

    /// Builds the tables from an effect list (first use builds them from the progress store's table).
    static void Build(const std::vector<Config::BulletExEffConfig>& effects);
    /// Forgets the tables; the next draw builds them again.
    static void Reset();

    static constexpr std::array<int32_t, 5> rareWeight = {40, 25, 20, 10, 3};

private:
    static void EnsureBuilt();
    static inline std::vector<Config::BulletExEffConfig> allEffect;
    static inline std::map<int32_t, std::vector<Config::BulletExEffConfig>> effectDict;
    static inline bool built = false;
};

}  // namespace Korvane
