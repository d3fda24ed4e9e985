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
                                        float gravityScale, float maxTime) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float speed = Force * speedFactor;  // launch speed at full strength
    const float h = HalfG * std::max(gravityScale, 0.0f);
    if (!(dx > 0) || !(speed > 0) || !(maxTime > 0)) return std::nullopt;

    // For arrival time t the launch vector is (dx, dy + h t^2) / (speed t). Unit length means
    // dx^2 + (dy + h t^2)^2 = speed^2 t^2, a quadratic in u = t^2 whose two roots are the low and the high arc.
    const float dist2 = dx * dx + dy * dy;
    auto shotAt = [&](float t) -> std::optional<AimShot> {
        if (!(t > 0) || t > maxTime) return std::nullopt;
        Engine::Vector2 launch{dx / (speed * t), (dy + h * t * t) / (speed * t)};
        if (launch.y < -1e-4f) return std::nullopt;  // would need a downward throw
        launch.y = std::max(launch.y, 0.0f);
        launch = launch.Normalized();  // rounding only: the root makes it unit length
        return AimShot{-launch, launch, t};
    };
    if (!(h > 0)) return dy < 0 ? std::nullopt : shotAt(std::sqrt(dist2) / speed);
    const float a = h * h;
    const float b = 2 * h * dy - speed * speed;
    const float disc = b * b - 4 * a * dist2;
    if (disc < 0) return std::nullopt;  // out of range at any angle
    const float root = std::sqrt(disc);
    const float uLow = (-b - root) / (2 * a);
    const float uHigh = (-b + root) / (2 * a);
    if (uLow > 0)
        if (auto low = shotAt(std::sqrt(uLow))) return low;
    return uHigh > 0 ? shotAt(std::sqrt(uHigh)) : std::nullopt;
}

AimShot AimSolver::Miss(Engine::Vector2 from, Engine::Vector2 to, float speedFactor, float spread) {
    const float dx = std::abs(to.x - from.x);
    const float speed = std::max(Force * speedFactor, 1e-3f);
    // Over the whole life the forward part covers at most dx / 3.
    const float maxX = std::min(0.15f, dx / (3 * speed * BulletLife));
    const float x = maxX * std::clamp(spread, 0.0f, 1.0f);
    const Engine::Vector2 launch{x, std::sqrt(1 - x * x)};
    return AimShot{-launch, launch, 0};
}

}  // namespace Korvane
