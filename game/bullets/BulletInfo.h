#pragma once
/// One bullet the player owns. Only Rank, ConfigId and EffectIds are saved; every other value is derived from
/// the configuration tables.
#include <cstdint>
#include <vector>

namespace Korvane {

class BulletInfo {
public:
    /// Empty record, as read back from the progress file.
    BulletInfo() = default;

    int32_t Rank = 0;                 ///< level, from 1 (saved)
    int32_t ConfigId = 0;             ///< Id of the BulletConfig row (saved)
    std::vector<int32_t> EffectIds;   ///< one effect id per slot (saved)
};

}  // namespace Korvane
