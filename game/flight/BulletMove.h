#pragma once
/// BulletMove: the computed flight of a fired bullet. Its position is set every frame from the launch
/// velocity, gravity and the time since launch (the physics engine only reports contacts). A flight lives
/// 3 seconds: unless a hit stopped it first, it then calls OnOverStep, posts BulletDiedEvent and destroys
/// the bullet object. Destroying the component stops its timer.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Korvane {

class BulletMove : public Engine::Component {
public:
    static constexpr float G = 9.8f;
    static constexpr float HalfG = 4.9f;
    static constexpr float LifeSeconds = 3.0f;
    static constexpr float MaxGravityScale = 100.0f;

    /// Called when the flight life ends without a hit, before BulletDiedEvent.
    std::function<void()> OnOverStep;
    /// Launch-speed multiplier.
    float SpeedScale = 1;

    float GravityScale() const { return gravityScale; }
    /// Kept within 0 .. MaxGravityScale (0 flies a straight line).
    void SetGravityScale(float value);
    /// The launch-speed factor of the weight level (BulletSpeedRank).
    void SetWeight(int weight);
    float SpeedRank() const { return speedRank; }

    /// Launch: turns the object to the direction, velocity = direction x speed factor x force x SpeedScale,
    /// from the current world position; starts the life timer. A zero direction launches at angle 0.
    void Shoot(Engine::Vector2 initialDir, float force);
    /// Stops flying and stops the life timer; the object stays where it is.
    void LoseForce();

    bool CanMove() const { return canMove; }
    float MoveTime() const { return moveTime; }
    Engine::Vector2 Velocity() const { return {velocityX, velocityY}; }
    Engine::Vector2 Offset() const { return {offsetX, offsetY}; }
    Engine::Vector2 InitialPos() const { return initialPos; }

    /// Displacement from the launch point t seconds after launch.
    static Engine::Vector2 OffsetAt(Engine::Vector2 velocity, float gravityScale, float t);

protected:
    void Update() override;

private:
    Engine::Routine LifeRoutine();

    float gravityScale = 1;
    float speedRank = 1.6f;
    float velocityX = 0;
    float velocityY = 0;
    float offsetX = 0;
    float offsetY = 0;
    bool canMove = false;
    float moveTime = 0;
    Engine::Vector2 initialPos;
    Engine::RoutineId lifeTimer = 0;
    bool lifeRunning = false;
};

}  // namespace Korvane
