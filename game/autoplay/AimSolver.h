#pragma once
/// AimSolver: the ballistics of a shot, worked backwards. Given where the bullet leaves the player, where it
/// should arrive and the bullet's speed factor and gravity, it finds the drag vector whose launch vector flies
/// there within the bullet's life. The flight is the bullets' own: launch velocity = 4 x launch vector x speed
/// factor, x(t) = vx t, y(t) = vy t - 4.9 g t^2, in world units and seconds. Pure functions, no world needed.
#include <optional>

#include "engine/core/Math.h"

namespace Korvane {

struct AimShot {
    Engine::Vector2 Dir;     ///< the drag vector to hand to Aim and Shoot (pulled away from the target)
    Engine::Vector2 Launch;  ///< the launch vector the roster makes of Dir: components 0..1, length at most 1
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

    /// The shot that reaches to from from, arriving within maxTime; nothing when no launch vector does. The
    /// launch vector is at most a unit vector, as a person's aiming pad gives only a direction (the target is
    /// then behind, out of range, or below the start with no gravity to bring it down).
    /// Of the arrival times that work, choice 0..1 picks one within their middle 60 % (0.5: the middle one),
    /// so neither component sits at its limit; a player varies the arc, so may the bot.
    static std::optional<AimShot> Solve(Engine::Vector2 from, Engine::Vector2 to, float speedFactor,
                                        float gravityScale, float maxTime = MaxFlightTime, float choice = 0.5f);

    /// A shot that cannot reach the target: nearly straight up, with a small forward part (spread 0..1 picks
    /// how much) that carries it at most a third of the way there during its whole life.
    static AimShot Miss(Engine::Vector2 from, Engine::Vector2 to, float speedFactor, float spread);
};

}  // namespace Korvane
