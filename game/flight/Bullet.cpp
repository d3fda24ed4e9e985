/*
 * Joins a bullet's flight, hit decision and effects. Init must run first: it finds the sibling
 * components and installs the callbacks through which BulletCollider and BulletMove report back.
 * Shoot then hands the launch to BulletMove, and the flight ends either in OnCollide or, when its
 * time runs out, in OnOverStep.
 */
#include "game/flight/Bullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/SpriteAssetCache.h"
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"

namespace Korvane {

using Engine::Vector2;

void Bullet::Init(BulletInfo& bulletInfo) {
    info = &bulletInfo;
    info->Initialize();
    Engine::GameObject* go = GetGameObject();
    move = go->GetComponent<BulletMove>();
    collider = go->GetComponent<BulletCollider>();
    selfSr = go->GetComponent<Engine::SpriteRenderer>();
    Engine::GameObject* effect = HitEffect();
    effectSr = effect ? effect->GetComponent<Engine::SpriteRenderer>() : nullptr;

    // The callbacks hold a Ref instead of a bare this, so a call made after the Bullet is gone
    // does nothing, or answers false for the critical roll.
    Engine::Ref<Bullet> self(this);
    if (BulletCollider* c = collider.Get()) {
        c->OnCollision = [self](bool hitCrucial) { return self ? self->OnCollide(hitCrucial) : false; };
        c->HitCrucialChance = info->HitCrucialChance;
    }
    if (BulletMove* m = move.Get()) {
        m->OnOverStep = [self] {
            if (self) self->OnOverStep();
        };
        m->SetWeight(info->WeightLevel);
        m->SpeedScale = info->SpeedScale;
        m->SetGravityScale(info->GravityScale);
    }
}

void Bullet::Shoot(Vector2 input) {
    GetTransform()->SetParent(nullptr, true);
    // Splits input into a unit direction and a force: (3, 4) has length 5, giving direction (0.6,
    // 0.8) and force 20. A near-zero input gives direction (0, 0), which avoids dividing by zero.
    const float m = std::sqrt(input.x * input.x + input.y * input.y);
    const Vector2 direction = m > 0.00001f ? Vector2{input.x / m, input.y / m} : Vector2{0, 0};
    if (BulletMove* flight = move.Get()) flight->Shoot(direction, ForcePerInput * m);
}

bool Bullet::OnCollide(bool hitCrucial) {
    (void)hitCrucial;  // the vital verdict only reaches the damage, through BulletHitEvent
    // Also stops the life timer, so OnOverStep cannot follow a hit; BulletCollider posts the
    // BulletDiedEvent in that case.
    if (BulletMove* flight = move.Get()) flight->LoseForce();
    const bool critical = Engine::Random::Source().Value() <= crtChance;

    ShowEffect(Info().Config.AtkFx + "_" + (critical ? "crt" : "normative"));

    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) {
        // The order sets the priority: a defending monster gives its own sound even on a critical
        // hit, and the bullet's configured sound is left for ordinary hits.
        IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
        if (monsters && monsters->IsCurMonsterInDefense())
            sound->PlayBattleSound("hit_shi");
        else if (critical)
            sound->PlayBattleSound("hit_crt");
        else
            sound->PlayBattleSound(Info().Config.AtkSFx);
    }
    return critical;
}

void Bullet::OnOverStep() {
    if (SpSkill() != BulletSp::BombAtGround) return;
    ShowEffect(ExplodeSprite);
}

// Only the weight is passed on; speed scale and gravity stay as Init set them. BulletMove reads
// the weight's speed factor at launch, so a bullet already flying keeps its velocity.
void Bullet::UpdateAtkInfos(BulletInfo& bulletInfo) {
    if (BulletMove* flight = move.Get()) flight->SetWeight(bulletInfo.WeightLevel);
}

void Bullet::RefreshInfo() {
    if (info) UpdateAtkInfos(*info);
}

float Bullet::Atk() const { return info ? info->Atk() : 0; }

BulletMove* Bullet::Move() const { return move.Get(); }
BulletCollider* Bullet::Collider() const { return collider.Get(); }
Engine::SpriteRenderer* Bullet::SelfRenderer() const { return selfSr.Get(); }
Engine::SpriteRenderer* Bullet::EffectRenderer() const { return effectSr.Get(); }

Engine::GameObject* Bullet::HitEffect() const { return GetGameObject()->Find(HitEffectName); }

// Replaces the bullet's picture with the effect child's. Without a sprite cache the effect's
// sprite is cleared, and the bullet is still hidden.
void Bullet::ShowEffect(const std::string& spriteName) {
    if (Engine::SpriteRenderer* own = selfSr.Get()) own->SetEnabled(false);
    if (Engine::GameObject* effect = HitEffect()) effect->SetActive(true);
    if (Engine::SpriteRenderer* fx = effectSr.Get()) {
        SpriteAssetCache* cache = SpriteAssetCache::Instance();
        fx->SetSprite(cache ? cache->Get(EffectAtlas, spriteName) : nullptr);
    }
}

}  // namespace Korvane
