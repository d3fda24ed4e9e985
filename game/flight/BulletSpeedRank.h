#pragma once
/// BulletSpeedRank: the launch-speed factor of a bullet's weight level. Lighter bullets leave faster.
#include <array>

namespace Korvane {

class BulletSpeedRank {
public:
    static constexpr std::array<float, 5> Factors{1.6f, 1.4f, 1.2f, 1.1f, 1.0f};

    /// The factor of weight level 1..5; levels below 1 count as 1, above 5 as 5 (effects may push a level out).
    static constexpr float Get(int rank) {
        const int level = rank < 1 ? 1 : (rank > 5 ? 5 : rank);
        return Factors[static_cast<size_t>(level - 1)];
    }
};

}  // namespace Korvane
