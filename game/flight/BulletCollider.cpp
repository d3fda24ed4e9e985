#include "game/flight/BulletCollider.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"

namespace Korvane {

void BulletCollider::Awake() {
    if (!collider) collider = GetComponent<Engine::Collider2D>();
}

void BulletCollider::OnTriggerEnter2D(const Engine::Contact2D& contact) {
    if (touched || !contact.other) return;
    // Two bullets of one shot can meet near the shooting point (a weak shot still falling there when the next
    // bullet is put in hand); that contact must not take the first contact of either.
    if (contact.other->GetComponent<BulletCollider>()) return;
    touched = true;
    if (Engine::Collider2D* own = collider.Get()) own->SetEnabled(false);
    if (!contact.other->CompareTag(MonsterTag)) return;

    bool vital = false;
    const std::string& area = contact.other->Name();
    if (area == NormalAreaName) {
        Engine::Log::Info("普通命中");
    } else if (area == CriticalAreaName) {
        vital = true;
        Engine::Log::Info("要害命中");
    }
    const float chance = HitCrucialChance;
    if (chance > 0) {
        vital = Engine::Random::Source().Value() <= chance;
        HitCrucialChance = 0;
    } else if (chance < 0) {
        vital = false;
    }

    hit = true;
    const bool critical = OnCollision ? OnCollision(vital) : false;
    PostBattleMessage<BulletHitEvent>(vital, critical);
    StartRoutine(DieAfterHit(vital));
}

Engine::Routine BulletCollider::DieAfterHit(bool vital) {
    co_await Engine::Wait::Seconds(DieDelaySeconds);
    auto died = std::make_shared<BulletDiedEvent>();
    died->Hit = true;
    died->HitCrucial = vital;
    PostBattleMessage(std::move(died));
    GetGameObject()->GetWorld().Destroy(GetGameObject());
}

}  // namespace Korvane
