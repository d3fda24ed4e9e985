#pragma once
/// Bezier: the quadratic curve the home screen's coins fly along.
#include "engine/core/Math.h"

namespace Korvane::Utility {

class Bezier {
public:
    /// (1 - t)^2 start + 2 (1 - t) t control + t^2 end; t is not clamped.
    static constexpr Engine::Vector3 Bezier2(Engine::Vector3 start, Engine::Vector3 end, Engine::Vector3 control,
                                             float t) {
        const float u = 1 - t;
        return start * (u * u) + control * (2 * u * t) + end * (t * t);
    }
};

}  // namespace Korvane::Utility
