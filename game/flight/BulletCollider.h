#pragma once
/// BulletCollider: decides a bullet's hit. Only the first contact counts: it disables the bullet's collider,
/// and when the other object is tagged "Monster" it settles whether the hit is vital (the "CriticalColl" area,
/// or the bullet's vital-hit override), asks OnCollision whether it is critical, posts BulletHitEvent and,
/// 0.5 s later, BulletDiedEvent before destroying the bullet object.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

namespace Korvane {

class BulletCollider : public Engine::Component, public Engine::IContactListener2D {
public:
    static constexpr const char* MonsterTag = "Monster";
    static constexpr const char* NormalAreaName = "NormalColl";
    static constexpr const char* CriticalAreaName = "CriticalColl";
    static constexpr float DieDelaySeconds = 0.5f;

    /// Receives the vital verdict, returns whether the hit is critical (the bullet installs itself).
    std::function<bool(bool)> OnCollision;
    /// Above 0: the chance that the hit is vital wherever it lands; below 0: never vital; 0: the area decides.
    /// Used by the first contact with a monster, then 0.
    float HitCrucialChance = 0;

    /// The bullet's own collider; found on the object at Awake when not set.
    void SetCollider(Engine::Collider2D* value) { collider = value; }
    Engine::Collider2D* GetCollider() const { return collider.Get(); }
    /// A contact was taken (whatever it touched); later ones are ignored.
    bool Touched() const { return touched; }
    bool HasHit() const { return hit; }

    void OnTriggerEnter2D(const Engine::Contact2D& contact) override;

protected:
    void Awake() override;

private:
    Engine::Routine DieAfterHit(bool vital);

    Engine::Ref<Engine::Collider2D> collider;
    bool touched = false;
    bool hit = false;
};

}  // namespace Korvane
