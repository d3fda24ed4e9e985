/*
 * Builds a complete monster from its config row: sprite, animator, HP bar, effects, indicator row,
 * colliders and hint, under a parent object that successive monsters share. Create first secures
 * that parent and the shared coin, then hangs the parts on the new object, places the parent, and
 * calls Initialize last because it needs the info and widgets set before it. Parts from templates
 * are read once per world and may be missing, in which case the monster is built without them.
 */
#include "game/actors/MonsterFactory.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Monster.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/DataCache.h"
#include "game/data/SpriteAssetCache.h"
#include "game/data/SpriteLayerCache.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/HpBarBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "game/field/MonsterCoinBehaviour.h"
#include "game/utility/ColliderUtility.h"
#include "game/player/Player.h"
#include "game/utility/PixelTo3D.h"

namespace Korvane {

namespace {

/// One template, read from the resources once per world (a new world may stand on other content).
class CachedTemplate {
public:
    // Keeps the pointer, not a copy, so the path must outlive this object.
    explicit CachedTemplate(const char* resourcePath) : path(resourcePath) {}

    /// Instantiates the kept node under parent; nullptr (logged once per world) when the template is missing.
    Engine::GameObject* Instantiate(Engine::Transform* parent) {
        Engine::World& world = Engine::World::Current();
        // These objects outlive a world, so the serial number tells whether the kept node was read
        // for the current one.
        if (!loaded || loadedIn != world.Serial()) {
            node = world.GetResources().LoadJson(path);
            // Set even when the load fails, so a missing template is not searched for again with
            // every monster of this world.
            loaded = true;
            loadedIn = world.Serial();
            if (!node) Engine::Log::Error(std::string("MonsterFactory: template not found: ") + path);
        }
        if (!node) return nullptr;
        return Engine::TemplateLoader::InstantiateNode(*node, parent, path);
    }

private:
    const char* path;
    std::optional<Engine::Json> node;
    bool loaded = false;
    uint64_t loadedIn = 0;
};

// Shared by all factories; nothing is read until the first Instantiate.
CachedTemplate hpBarTemplate(MonsterFactory::HpBarTemplate);
CachedTemplate fxTemplate(MonsterFactory::FxTemplate);
CachedTemplate hintTemplate(MonsterFactory::HintTemplate);
CachedTemplate coinTemplate(MonsterFactory::CoinTemplate);

std::string Describe(const Config::MonsterConfig& config) {
    return "monster " + std::to_string(config.Id) + " \"" + config.Name + "\"";
}

// The rotation sits on the holder, not on the monster, so the colliders and the hint turn while
// the sprite stays as it is. Both holders carry the same tag and differ by name.
Engine::GameObject* MakeCollisionHolder(Engine::GameObject* monster, const char* name, float rotateZ) {
    Engine::GameObject* holder = monster->GetWorld().CreateGameObject(name, monster->GetTransform());
    holder->SetTag(MonsterFactory::MonsterTag);
    holder->GetTransform()->SetLocalRotation(rotateZ);
    return holder;
}

// With no player centre or no current player the answer is true, so the second half of a double
// act still runs.
bool PlayerAlive() {
    IPlayerCenter* center = ComponentProvider::PlayerCenter();
    Player* player = center ? center->GetCurPlayer() : nullptr;
    return !player || player->CurHp > 0;
}

}  // namespace

// Reuses the parent while it exists and makes a new one after it has been destroyed, for example
// along with its holder.
Engine::Transform* MonsterFactory::EnsureParent() {
    if (Engine::Transform* parent = monsterParent.Get()) return parent;
    Engine::GameObject* go = Engine::World::Current().CreateGameObject(ParentName);
    if (DataCache* cache = DataCache::Instance())
        if (Engine::Transform* holder = cache->GameObjectHolder()) go->GetTransform()->SetParent(holder);
    // Set after the reparenting, as a world position, so the holder's own place does not shift the
    // parent.
    go->GetTransform()->SetPosition(Engine::Vector3{});
    monsterParent = go->GetTransform();
    return go->GetTransform();
}

// Returns the shared coin while it lives. The width matters only when the holder has to be made.
MonsterCoinBehaviour* MonsterFactory::EnsureCoin(float spriteWidthPixels) {
    if (MonsterCoinBehaviour* shared = coin.Get()) return shared;
    Engine::Transform* parent = EnsureParent();
    Engine::GameObject* holder = parent->GetGameObject()->Find(CoinHolderName);
    // A doomed holder can still be found by name but is about to go, and a coin placed under it
    // would go too.
    if (!holder || holder->IsDoomed()) {
        // The offset is half the sprite's width at 0.01 units per pixel plus a margin of 0.1: 200
        // pixels give 1.1.
        holder = parent->GetGameObject()->GetWorld().CreateGameObject(CoinHolderName, parent);
        // Fixed by the first monster: later ones, wider or not, share the coin where it is.
        holder->GetTransform()->SetLocalPosition({spriteWidthPixels * 0.005f + 0.1f, 0, 0});
    }
    Engine::GameObject* coinObj = coinTemplate.Instantiate(holder->GetTransform());
    if (!coinObj) return nullptr;
    if (auto* sr = coinObj->GetComponent<Engine::SpriteRenderer>())
        sr->SetSortingOrder(SpriteLayerCache::MonsterLayer + 1);
    coin = coinObj->GetComponent<MonsterCoinBehaviour>();
    if (!coin) {
        // Not kept: the next monster would make another one.
        Engine::Log::Error(std::string("MonsterFactory: ") + CoinTemplate + " has no MonsterCoinBehaviour");
        parent->GetGameObject()->GetWorld().Destroy(coinObj);
    }
    return coin.Get();
}

// The new object belongs to the world, and the monster removes it itself in OnDieEnd, so the
// caller must not delete the returned pointer.
Monster* MonsterFactory::Create(const Config::MonsterConfig& config, const Config::StatLvScaleInfo& scale) {
    Engine::Transform* parent = EnsureParent();
    Engine::World& world = parent->GetGameObject()->GetWorld();

    Engine::GameObject* go = world.CreateGameObject(config.Name, parent);
    Engine::Transform* tr = go->GetTransform();

    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    sr->SetSortingOrder(SpriteLayerCache::MonsterLayer);
    SpriteAssetCache* sprites = SpriteAssetCache::Instance();
    // A missing sprite is only logged: the monster is still built and can fight.
    Engine::SpritePtr sprite = sprites ? sprites->Get(SpriteType, config.Res) : nullptr;
    if (sprite)
        sr->SetSprite(sprite);
    else
        Engine::Log::Warning("MonsterFactory: " + Describe(config) + " has no sprite \"" + config.Res + "\" in " +
                             SpriteType);

    auto* monster = go->AddComponent<Monster>();
    // Must be set before Initialize, which computes HP and attack and reads the act script from
    // it.
    monster->Info = MonsterInfo{config, scale};
    go->AddComponent<Engine::Animator>()->SetController(AnimatorController);

    if (Engine::GameObject* bar = hpBarTemplate.Instantiate(tr)) {
        // Height is in pixels, at 100 to a unit: 150 puts the bar 1.5 above the monster's origin.
        bar->GetTransform()->SetLocalPosition({0, config.Height * 0.01f, 0});
        monster->HpBar = bar->GetComponent<HpBarBehaviour>();
    }

    // Without a sprite the width is 0, so a newly made holder ends up at x 0.1.
    monster->Coin = EnsureCoin(sprite ? sprite->PixelSize().x : 0.0f);

    if (Engine::GameObject* fxObj = fxTemplate.Instantiate(tr)) {
        if (auto* fx = fxObj->GetComponent<FxBehaviour>()) {
            // The effects take the highest order of the monster's parts set here, above the hint
            // at +4 and the coin at +1.
            fx->InitLayer(SpriteLayerCache::MonsterLayer + 5);
            monster->Fx = fx;
        }
    }

    Engine::GameObject* indicators = world.CreateGameObject(IndicatorsName, tr);
    // The row sits 75 pixels above the bar: height 150 gives 2.25.
    indicators->GetTransform()->SetLocalPosition({0, (config.Height + 75) * 0.01f, 0});
    monster->IndicatorHolder = indicators->AddComponent<IndicatorHolderBehaviour>();

    const float rotateZ = config.RotateZ.value_or(0.0f);
    Engine::GameObject* normal = MakeCollisionHolder(go, NormalCollName, rotateZ);
    Engine::GameObject* critical = MakeCollisionHolder(go, CriticalCollName, rotateZ);

    Engine::Collider2D* normal1 = ColliderUtility::GenerateCollider(normal, config.NormalColl1, true);
    Engine::Collider2D* normal2 = ColliderUtility::GenerateCollider(normal, config.NormalColl2, true);
    Engine::Collider2D* crtCollider = ColliderUtility::GenerateCollider(critical, config.CrtColl, true);
    monster->Colliders.clear();
    // Only colliders that were really made are kept, so an index does not tell which area a
    // collider stands for.
    for (Engine::Collider2D* collider : {normal1, normal2, crtCollider})
        if (collider) monster->Colliders.emplace_back(collider);
    if (!crtCollider)
        // The hint bubble is placed on the vital area; without one the monster still fights, never hit vitally.
        Engine::Log::Error("MonsterFactory: " + Describe(config) + " has no critical collider (CrtColl \"" +
                           config.CrtColl + "\"); it is built without a vital area");

    // As a child of the critical holder the hint follows its rotation. It sits at the vital
    // collider's offset, or at the holder's origin when there is none.
    if (Engine::GameObject* hint = hintTemplate.Instantiate(critical->GetTransform())) {
        if (auto* hintSr = hint->GetComponent<Engine::SpriteRenderer>())
            hintSr->SetSortingOrder(SpriteLayerCache::MonsterLayer + 4);
        const Engine::Vector2 at = crtCollider ? crtCollider->GetOffset() : Engine::Vector2{};
        hint->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        monster->HintBhv = hint->GetComponent<HintBehaviour>();
    }

    // Only the presence of two position values counts here; x is drawn at random. Range excludes
    // its upper end, hence the + 1 that lets SpawnMaxX come up.
    if (config.Position.size() == 2) {
        const int x = Engine::Random::Source().Range(SpawnMinX, SpawnMaxX + 1);
        monster->PxPos = {x, SpawnY};
        // The shared parent is moved, not the monster, so the coin comes along; Boom and PlayShock
        // move the same parent, and each new monster places it afresh.
        parent->SetPosition(Utility::PixelTo3D::Parse({static_cast<float>(x), static_cast<float>(SpawnY)}));
    } else {
        parent->SetPosition(Engine::Vector3{});
    }

    // Both hooks are in place before Initialize subscribes to the turn events whose handlers use
    // them.
    monster->PlayerAlive = &PlayerAlive;
    monster->ExistGuide = &BattleUi::ExistGuide;
    monster->Initialize();
    return monster;
}

}  // namespace Korvane
