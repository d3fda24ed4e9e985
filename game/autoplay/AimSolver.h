#pragma once
/// AimSolver: the ballistics of a shot, worked backwards. Given where the bullet leaves the player, where it
/// should arrive and the bullet's speed factor and gravity, it finds the pad direction whose launch vector flies
/// there within the bullet's life. The aiming pad gives a unit direction, so every shot is at full strength and
/// only the angle is free. The flight is the bullets' own: launch velocity = 4 x launch vector x speed
/// factor, x(t) = vx t, y(t) = vy t - 4.9 g t^2, in world units and seconds. Pure functions, no world needed.
#include <optional>

#include "engine/core/Math.h"

namespace Korvane {

struct AimShot {
    Engine::Vector2 Dir;     ///< the unit pad direction to hand to Aim and Shoot (pulled away from the target)
    Engine::Vector2 Launch;  ///< the launch vector the roster makes of Dir: components 0..1, unit length
    float FlightTime = 0;    ///< seconds from the launch to the target (0 for a deliberate miss)
};

class AimSolver {
public:
    static constexpr float Force = 4;
    static constexpr float HalfG = 4.9f;
    /// A bullet that touches nothing dies this long after its launch.
    static constexpr float BulletLife = 3;
    /// Latest arrival the solver plans for, leaving the frame step and the hit test some room.
    static constexpr float MaxFlightTime = 2.6f;

    /// The roster's rule: x = 0 when dir.x > 0, else min(-dir.x, 1); y likewise.
    static Engine::Vector2 LaunchVector(Engine::Vector2 dir);
    /// Where a bullet launched with this vector is t seconds after leaving from.
    static Engine::Vector2 PositionAt(Engine::Vector2 from, Engine::Vector2 launch, float speedFactor,
                                      float gravityScale, float t);

    /// The full-strength shot that reaches to from from, arriving within maxTime; nothing when no unit launch
    /// vector does (the target is then behind, out of range, or below the start with no gravity to bring it
    /// down). Gravity gives two angles, a low and a high arc: the low one when it arrives in time and leaves
    /// upwards or level (the roster cannot throw downwards), else the high one.
    static std::optional<AimShot> Solve(Engine::Vector2 from, Engine::Vector2 to, float speedFactor,
                                        float gravityScale, float maxTime = MaxFlightTime);

    /// A full-strength shot that cannot reach the target: nearly straight up, with a small forward part (spread
    /// 0..1 picks how much) that carries it at most a third of the way there during its whole life.
    static AimShot Miss(Engine::Vector2 from, Engine::Vector2 to, float speedFactor, float spread);
};

}  // namespace Korvane
