/*
 * Builds the avatar and hands back its Player. The first Create makes the holder object and keeps
 * it in playerParent, so later calls reuse it. The avatar is then instantiated under that holder,
 * given a Player, its effect child and its draw order, and only at the end its record.
 */
#include "game/player/PlayerFactory.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DataCache.h"
#include "game/data/SpriteLayerCache.h"
#include "game/field/ArrowBehaviour.h"
#include "game/field/FxBehaviour.h"
#include "game/player/Player.h"
#include "game/utility/PixelTo3D.h"

namespace Korvane {

namespace {
void SetSortingOrder(Engine::GameObject* avatar, const char* child, int order) {
    Engine::GameObject* go = avatar->Find(child);
    if (auto* sr = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr) sr->SetSortingOrder(order);
}
}  // namespace

Player* PlayerFactory::Create(PlayerInfo& info) {
    Engine::World& world = Engine::World::Current();
    if (!playerParent) {
        Engine::GameObject* parent = world.CreateGameObject(ParentName);
        if (DataCache* cache = DataCache::Instance())
            if (Engine::Transform* holder = cache->GameObjectHolder()) parent->GetTransform()->SetParent(holder);
        parent->GetTransform()->SetPosition(Utility::PixelTo3D::Parse({110, 600}));
        playerParent = parent->GetTransform();
    }

    Engine::GameObject* avatar = Engine::TemplateLoader::Instantiate(AvatarTemplate, playerParent.Get());
    if (!avatar) {
        Engine::Log::Error("PlayerFactory: no avatar template Prefab/Avatar2");
        return nullptr;
    }
    // On the root, beside the Animator, so the clips' callbacks reach it.
    auto* player = avatar->AddComponent<Player>();

    if (Engine::GameObject* fxObject = Engine::TemplateLoader::Instantiate(FxTemplate, avatar->GetTransform()))
        if (auto* fx = fxObject->GetComponent<FxBehaviour>()) fx->InitLayer(SpriteLayerCache::AvatarLayer + 2);

    // The legs lie on either side of the body: left at AvatarLayer - 1, body at AvatarLayer, right
    // at + 1, with the fx above at + 2. A missing child or renderer is skipped.
    SetSortingOrder(avatar, "avatar_leg_l", SpriteLayerCache::AvatarLayer - 1);
    SetSortingOrder(avatar, "avatar_leg_r", SpriteLayerCache::AvatarLayer + 1);
    SetSortingOrder(avatar, "avatar_body", SpriteLayerCache::AvatarLayer);
    if (auto* arrow = avatar->GetComponentInChildren<ArrowBehaviour>(true))
        arrow->SetLayer(SpriteLayerCache::BulletArrowLayer);

    // Info has to be set before Initialize, which takes HP from it and looks up the avatar's
    // parts, so the children are in place by now.
    player->Info = &info;
    player->Initialize();
    return player;
}

}  // namespace Korvane
