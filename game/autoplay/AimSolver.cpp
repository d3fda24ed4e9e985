#include "game/autoplay/AimSolver.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

Engine::Vector2 AimSolver::LaunchVector(Engine::Vector2 dir) {
    return {dir.x > 0 ? 0.0f : std::min(-dir.x, 1.0f), dir.y > 0 ? 0.0f : std::min(-dir.y, 1.0f)};
}

Engine::Vector2 AimSolver::PositionAt(Engine::Vector2 from, Engine::Vector2 launch, float speedFactor,
                                      float gravityScale, float t) {
    const Engine::Vector2 v = launch * (Force * speedFactor);
    return {from.x + v.x * t, from.y + v.y * t - HalfG * gravityScale * t * t};
}

std::optional<AimShot> AimSolver::Solve(Engine::Vector2 from, Engine::Vector2 to, float speedFactor,
                                        float gravityScale, float maxTime, float choice) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float speed = Force * speedFactor;  // launch speed of a component at 1
    const float h = HalfG * std::max(gravityScale, 0.0f);
    if (!(dx > 0) || !(speed > 0) || !(maxTime > 0)) return std::nullopt;

    // For arrival time t: launch.x = dx / (speed t) and launch.y = (dy + h t^2) / (speed t); both must lie in 0..1.
    float lo = dx / speed;
    float hi = maxTime;
    if (h > 0) {
        if (dy < 0) lo = std::max(lo, std::sqrt(-dy / h));  // launch.y >= 0
        const float disc = speed * speed - 4 * h * dy;       // launch.y <= 1: h t^2 - speed t + dy <= 0
        if (disc < 0) return std::nullopt;
        const float root = std::sqrt(disc);
        lo = std::max(lo, (speed - root) / (2 * h));
        hi = std::min(hi, (speed + root) / (2 * h));
    } else {
        if (dy < 0) return std::nullopt;  // nothing brings a straight shot down
        lo = std::max(lo, dy / speed);
    }
    if (!(lo <= hi)) return std::nullopt;

    const float t = lo + (0.2f + 0.6f * std::clamp(choice, 0.0f, 1.0f)) * (hi - lo);
    Engine::Vector2 launch{dx / (speed * t), (dy + h * t * t) / (speed * t)};
    launch.x = std::clamp(launch.x, 0.0f, 1.0f);
    launch.y = std::clamp(launch.y, 0.0f, 1.0f);
    return AimShot{-launch, launch, t};
}

AimShot AimSolver::Miss(Engine::Vector2 from, Engine::Vector2 to, float speedFactor, float spread) {
    const float dx = std::abs(to.x - from.x);
    const float speed = std::max(Force * speedFactor, 1e-3f);
    // Over the whole life the forward part covers at most dx / 3.
    const float maxX = std::min(0.15f, dx / (3 * speed * BulletLife));
    const Engine::Vector2 launch{maxX * std::clamp(spread, 0.0f, 1.0f), 1.0f};
    return AimShot{-launch, launch, 0};
}

}  // namespace Korvane
