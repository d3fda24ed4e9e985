#include "game/flight/BulletMove.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"
#include "game/flight/BulletSpeedRank.h"

namespace Korvane {

using Engine::Vector2;

namespace {
constexpr float RadToDeg = 57.29577951308232f;
}

void BulletMove::SetGravityScale(float value) {
    // NaN fails both comparisons; treat it as no gravity rather than carry it into every position.
    gravityScale = value > 0 ? std::min(value, MaxGravityScale) : 0.0f;
}

void BulletMove::SetWeight(int weight) { speedRank = BulletSpeedRank::Get(weight); }

Vector2 BulletMove::OffsetAt(Vector2 velocity, float gravity, float t) {
    return {velocity.x * t, velocity.y * t - HalfG * gravity * t * t};
}

void BulletMove::Shoot(Vector2 initialDir, float force) {
    const bool zero = initialDir.x == 0 && initialDir.y == 0;
    const float theta = zero ? 0.0f : std::atan2(initialDir.y, initialDir.x);
    Engine::Transform* t = GetTransform();
    t->SetRotation(theta * RadToDeg);
    const float speed = speedRank * force * SpeedScale;
    // (cos, sin) of the direction's angle, taken from the direction itself: cos(atan2(1, 0)) is not exactly 0
    // in floats, and that stray sideways speed would turn a bullet shot straight up to point down.
    const float length = std::sqrt(initialDir.x * initialDir.x + initialDir.y * initialDir.y);
    velocityX = (zero ? 1.0f : initialDir.x / length) * speed;
    velocityY = (zero ? 0.0f : initialDir.y / length) * speed;
    offsetX = offsetY = 0;
    moveTime = 0;
    const Engine::Vector3 p = t->GetPosition();
    initialPos = {p.x, p.y};
    canMove = true;
    if (lifeRunning) StopRoutine(lifeTimer);
    lifeRunning = true;
    lifeTimer = StartRoutine(LifeRoutine());
}

void BulletMove::LoseForce() {
    canMove = false;
    if (lifeRunning) {
        lifeRunning = false;
        StopRoutine(lifeTimer);
    }
}

void BulletMove::Update() {
    if (!canMove) return;
    const float t = moveTime;
    const Vector2 offset = OffsetAt({velocityX, velocityY}, gravityScale, t);
    offsetX = offset.x;
    offsetY = offset.y;
    Engine::Transform* transform = GetTransform();
    transform->SetPosition({initialPos.x + offsetX, initialPos.y + offsetY, 0});
    // The tangent of the path. Straight up or down when there is no sideways speed; a bullet with no
    // velocity at all (0/0) keeps the angle it was launched at.
    const float rise = velocityY - G * gravityScale * t;
    if (velocityX != 0)
        transform->SetRotation(std::atan(rise / velocityX) * RadToDeg);
    else if (rise != 0)
        transform->SetRotation(rise > 0 ? 90.0f : -90.0f);
    moveTime += Engine::Time::DeltaTime();
}

Engine::Routine BulletMove::LifeRoutine() {
    co_await Engine::Wait::Seconds(LifeSeconds);
    lifeRunning = false;
    if (OnOverStep) OnOverStep();
    canMove = false;
    PostBattleMessage<BulletDiedEvent>();
    GetGameObject()->GetWorld().Destroy(GetGameObject());
}

}  // namespace Korvane
