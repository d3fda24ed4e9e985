#include "engine/core/Random.h"

namespace Engine {

namespace {
IRandomSource* installed = nullptr;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(dist(engine));
}

float Random::Value() {
    // 2^24 + 1 equally likely steps so that both 0 and 1 can come up, at float resolution.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> dist(0, steps);
    return static_cast<float>(dist(engine)) / static_cast<float>(steps);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

IRandomSource& Random::Source() { return installed ? *installed : Shared(); }

void Random::SetSource(IRandomSource* source) { installed = source; }

}  // namespace Engine
