#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Math.h"

using Engine::Mathf::RoundHalfAway;

namespace {

// The renderer's rounding must give std::lround's answer bit for bit: a texel rectangle or colour byte one off
// would move pixels. Halves and their neighbours at every scale, the edges of the shortcut, and a spread of
// random floats over the whole range the shortcut takes.
TEST(MathTest, RoundHalfAwayIsStdLroundForEveryKindOfFloat) {
    std::vector<float> values{0.0f, -0.0f, 0.49999997f, 0.5f, 1.5f, 2.5f, 254.5f, 255.0f, 8388607.5f, 8388608.0f,
                              16777215.0f, 16777216.0f, 16777218.0f, 999999936.0f, 1e9f, 3e9f, -0.5f, -1.5f, -2.5f,
                              -1e9f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min()};
    for (float k = 1; k < 2e9f; k *= 1.37f) {
        const float half = std::floor(k) + 0.5f;
        for (float v : {half, std::nextafter(half, 0.0f), std::nextafter(half, 3e9f), std::floor(k)}) values.push_back(v);
    }
    std::mt19937 rng(19);
    std::uniform_int_distribution<uint32_t> bits(0, std::bit_cast<uint32_t>(1e9f));
    for (int i = 0; i < 200000; ++i) values.push_back(std::bit_cast<float>(bits(rng)));
    for (float v : values)
        ASSERT_EQ(RoundHalfAway(v), std::lround(v)) << "at " << v << " (bits " << std::bit_cast<uint32_t>(v) << ")";
}

}  // namespace
