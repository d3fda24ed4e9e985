#pragma once
/// One extra effect that reforging can roll onto a bullet, a row of Config/ConfigBulletExEff.
#include <string>

#include "engine/core/Json.h"

namespace Korvane::Config {

struct BulletExEffConfig {
    int Id = 0;               ///< 2995..2999 are the five starting effects of a new bullet
    std::string Name;
    int Rarity = 0;           ///< 1..5
    int Group = 0;            ///< exclusion group: one bullet's rolled effects avoid repeating a group
    int Weight = 0;           ///< relative chance within its rarity
    std::string Effect;       ///< "<key>,<args...>"; empty: no effect
    std::string Description;  ///< not read by the game
};

void from_json(const Engine::Json& j, BulletExEffConfig& out);

}  // namespace Korvane::Config
