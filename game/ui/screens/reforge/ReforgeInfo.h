#pragma once
/// ReforgeInfo: one reroll request of the reforge status screen. The screen keeps a fresh one per bullet it
/// shows and posts a copy of it with "bullet.reforge", so the request stays whole however soon the screen goes.
#include <cstdint>
#include <vector>

namespace Korvane {

class ReforgeInfo {
public:
    /// The reroll's price before any lock; every locked effect adds LockCost.
    static constexpr int32_t DiamondCostBase = 200;
    static constexpr int32_t LockCost = 50;
    static constexpr int32_t SlotCount = 5;

    /// Groups of the locked effects, in locking order (an unlock removes the group's first entry).
    std::vector<int32_t> ExistGroups;
    /// Slots 0..4 that keep their effect; filled when the reforge button is pressed.
    std::vector<int32_t> FixedIndexes;
    int32_t DiamondCost = DiamondCostBase;

    /// The price with the current locks.
    int32_t CostOfLocks() const { return DiamondCostBase + LockCost * static_cast<int32_t>(ExistGroups.size()); }
    bool AllLocked() const { return static_cast<int32_t>(ExistGroups.size()) >= SlotCount; }
};

}  // namespace Korvane
