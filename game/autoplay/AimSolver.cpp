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

    // For arrival time t: launch = (dx, dy + h t^2) / (speed t). The aiming pad gives a direction, so the launch
    // vector is at most a unit vector: dx^2 + (dy + h t^2)^2 <= speed^2 t^2, a quadratic in u = t^2. Its
    // components are then within 0..1 too, once launch.y >= 0 (h t^2 >= -dy).
    const float dist2 = dx * dx + dy * dy;
    float lo = 0;
    float hi = maxTime;
    if (h > 0) {
        if (dy < 0) lo = std::sqrt(-dy / h);
        const float a = h * h;
        const float b = 2 * h * dy - speed * speed;
        const float disc = b * b - 4 * a * dist2;
        if (disc < 0) return std::nullopt;
        const float root = std::sqrt(disc);
        const float uLo = (-b - root) / (2 * a);
        const float uHi = (-b + root) / (2 * a);
        if (!(uHi > 0)) return std::nullopt;
        lo = std::max(lo, std::sqrt(std::max(uLo, 0.0f)));
        hi = std::min(hi, std::sqrt(uHi));
    } else {
        if (dy < 0) return std::nullopt;  // nothing brings a straight shot down
        lo = std::sqrt(dist2) / speed;
    }
    if (!(lo <= hi)) return std::nullopt;

    const float t = lo + (0.2f + 0.6f * std::clamp(choice, 0.0f, 1.0f)) * (hi - lo);
    Engine::Vector2 launch{dx / (speed * t), std::max(0.0f, (dy + h * t * t) / (speed * t))};
    if (const float m = launch.Magnitude(); m > 1) launch = launch / m;  // rounding at the range's ends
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
