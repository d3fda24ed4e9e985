/*
 * Assembles a bullet object step by step and initialises it last. The components are added first
 * because Bullet::Init looks them up on the object, and the finished bullet waits in hand until
 * Bullet::Shoot detaches it.
 */
#include "game/flight/BulletFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/SpriteAssetCache.h"
#include "game/data/SpriteLayerCache.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"
#include "game/utility/ColliderUtility.h"

namespace Korvane {

Bullet* BulletFactory::Create(BulletInfo& info, Engine::Transform* parent) {
    info.Initialize();
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* go = world.CreateGameObject(info.Config.Name, parent);
    Engine::Transform* t = go->GetTransform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(InHandRotation);

    auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSortingOrder(SpriteLayerCache::BulletLayer);
    if (SpriteAssetCache* cache = SpriteAssetCache::Instance())
        sprite->SetSprite(cache->Get(BulletAtlas, info.Config.Res));

    auto* bullet = go->AddComponent<Bullet>();
    go->AddComponent<BulletMove>();
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    // BulletMove computes gravity itself and sets the position each frame, so the physics body
    // must not add its own pull.
    body->SetGravityScale(0);

    Engine::Collider2D* collider = ColliderUtility::GenerateCollider(go, info.Config.Collision, false);
    auto* bulletCollider = go->AddComponent<BulletCollider>();
    // Names the generated collider explicitly, so the one switched off at first contact is the one
    // built from Config.Collision.
    bulletCollider->SetCollider(collider);

    Engine::GameObject* effect = world.CreateGameObject(Bullet::HitEffectName, t);
    effect->AddComponent<Engine::SpriteRenderer>()->SetSortingOrder(SpriteLayerCache::BulletLayer + 2);
    // Stays hidden until Bullet::ShowEffect activates it; its sorting order, two above the
    // bullet's, draws it in front.
    effect->SetActive(false);

    // Needs the components and the HitEffect child in place: called earlier, it would find none of
    // them and skip the wiring.
    bullet->Init(info);
    return bullet;
}

}  // namespace Korvane
