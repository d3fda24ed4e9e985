// Launch-speed factor by weight level, with levels pushed out of 1..5 by effects.
#include <gtest/gtest.h>

#include "game/flight/BulletSpeedRank.h"

namespace {

TEST(BulletSpeedRankTest, FactorByWeightLevelClampedToTheTable) {
    const struct {
        int level;
        float factor;
    } cases[] = {{-3, 1.6f}, {0, 1.6f}, {1, 1.6f}, {2, 1.4f}, {3, 1.2f}, {4, 1.1f}, {5, 1.0f}, {6, 1.0f}, {40, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Korvane::BulletSpeedRank::Get(c.level), c.factor) << c.level;
}

}  // namespace
