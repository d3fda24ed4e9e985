#pragma once
// The bullet roster on the shipped tables with a real player from the avatar template and real bullets from the
// factory: the UI events it raises are recorded, the battle messages counted as the bus delivers them, and the
// sound centre is a recorder in the scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/interface/ComponentProvider.h"
#include "game/interface/ISoundCenter.h"
#include "game/bullets/BulletInfo.h"
#include "game/bullets/BulletManager.h"
#include "game/bullets/BulletsModule.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"
#include "game/flight/Bullet.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerModule.h"
#include "tests/game/field/FieldTestWorld.h"

namespace RosterTesting {

using Korvane::UIFrameWork::UiEventArgs;
using Korvane::UIFrameWork::UiIntList;

/// Every UI event raised, in order, with its payload.
class UiEventLog final : public Korvane::UIFrameWork::IViewEventCenter {
public:
    void RegisterUiEventHandler(const std::string&, Korvane::UIFrameWork::UiEventHandler) override {}
    void UnRegisterUiEventHandler(const std::string&, Korvane::UIFrameWork::UiEventHandler) override {}
    void TriggerUiEvent(const std::string& eventKey, UiEventArgs arg) override {
        raised.push_back({eventKey, std::move(arg)});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : raised) n += e.name == name;
        return n;
    }
    /// The list payloads of every "battle.bulletActive", in order.
    std::vector<UiIntList> Activated() const {
        std::vector<UiIntList> lists;
        for (const auto& e : raised)
            if (e.name == "battle.bulletActive") {
                const UiIntList* list = e.arg.TryGet<UiIntList>();
                lists.push_back(list ? *list : UiIntList{-1});  // -1 marks a payload of another kind
            }
        return lists;
    }
    /// The integer payloads of every event of that name.
    std::vector<int32_t> Ints(const std::string& name) const {
        std::vector<int32_t> values;
        for (const auto& e : raised)
            if (e.name == name) {
                const int32_t* v = e.arg.TryGet<int32_t>();
                values.push_back(v ? *v : -1);
            }
        return values;
    }
    void Clear() { raised.clear(); }

    struct Entry {
        std::string name;
        UiEventArgs arg;
    };
    std::vector<Entry> raised;
};

/// The sound centre, found in the scene by the locator.
class SoundLog final : public Engine::Component, public Korvane::ISoundCenter {
public:
    void PlayUISound(const std::string&) override {}
    void PlayBattleSound(const std::string&) override {}
    void PlayStageSound(const std::string&) override {}
    void PlayAvatarSound(const std::string& soundName) override { avatar.push_back(soundName); }
    std::vector<std::string> avatar;
};

/// Plays back fixed integer draws.
class ScriptedDraws final : public Engine::IRandomSource {
public:
    explicit ScriptedDraws(std::vector<int> values) : draws(std::move(values)) {}
    int Range(int min, int max) override {
        ranges.emplace_back(min, max);
        if (next >= draws.size()) return min;
        return draws[next++];
    }
    float Value() override { return 0.5f; }
    std::vector<int> draws;
    size_t next = 0;
    std::vector<std::pair<int, int>> ranges;
};

class BulletManagerTest : public FieldTesting::FieldTest {
protected:
    // Bullet kinds of the shipped table used below.
    static constexpr int32_t Plain = 1001;         // no skill
    static constexpr int32_t TwoShots = 1002;      // Ex1AtkOnAny
    static constexpr int32_t Speedy = 1003;        // SpdScale
    static constexpr int32_t Heavy = 1004;         // GravityScale
    static constexpr int32_t LoadHit = 1009;       // LoadOnHit
    static constexpr int32_t KeyReload = 1013;     // RndLoadOnKeyHit
    static constexpr int32_t EmptyReload = 1014;   // RndLoadOnEmpty
    static constexpr int32_t NoSight = 1016;       // KeyHitNoSight
    static constexpr int32_t HpLost = 1017;        // KeyHitHpLost
    // ExLoad kinds made for the tests from the shipped ExLoad row (1011), so that four slots can store shots.
    static constexpr int32_t ExLoadA = 9101, ExLoadB = 9102, ExLoadC = 9103, ExLoadD = 9104;

    BulletManagerTest() {
        Korvane::ComponentProvider::Reset();
        Korvane::RegisterPlayerComponents();
        Korvane::RegisterBulletComponents();
        MakeUpperCanvas();
        Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(&ui);

        cache = Korvane::DataCache::Instance();
        cache->LoadConfigs();
        const Korvane::Config::BulletConfig exLoad = *cache->FindBulletConfig(1011);
        for (int32_t id : {ExLoadA, ExLoadB, ExLoadC, ExLoadD}) {
            Korvane::Config::BulletConfig copy = exLoad;
            copy.Id = id;
            copy.Name = "ExLoad" + std::to_string(id);
            cache->BulletConfigs.push_back(copy);
        }
        cache->PlayerInfo = cache->MakeNewPlayer();
        cache->PlayerInfo.BulletInKnapsack.clear();
        cache->PlayerInfo.Hp = static_cast<int>(cache->GetPlayerHpMax());

        sounds = W().CreateGameObject("SoundLog")->AddComponent<SoundLog>();
        roster = Korvane::BulletManager::Instance();
        auto* players = Korvane::PlayerManager::Instance();
        world.Step();  // the managers start and listen
        players->CreatePlayer(cache->PlayerInfo);
        player = players->GetCurPlayer();
        messages.Listen<Korvane::PlayerTurnEndEvent>();
        messages.Listen<Korvane::BulletAllDiedEvent>();
        messages.Listen<Korvane::BulletDiedEvent>();
        messages.Listen<Korvane::MonsterTurnStartEvent>();
        allDied.Listen();
    }
    ~BulletManagerTest() override {
        Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(nullptr);
        Engine::Random::SetSource(nullptr);
        Korvane::ComponentProvider::Reset();
    }

    /// Owned bullets of these kinds (with effect ids, when given, for the first), one slot each in that order.
    void Use(const std::vector<int32_t>& kinds, std::optional<std::vector<int32_t>> firstEffects = std::nullopt) {
        auto& owned = cache->PlayerInfo.BulletInKnapsack;
        std::vector<int> slots;
        for (int32_t kind : kinds) {
            const Korvane::Config::BulletConfig* config = cache->FindBulletConfig(kind);
            ASSERT_NE(config, nullptr) << kind;
            owned.emplace_back(*config, 1, owned.empty() ? firstEffects : std::nullopt);
            slots.push_back(static_cast<int>(owned.size()) - 1);
        }
        cache->PlayerInfo.BulletInUsing = slots;
        roster->SetBullets(owned);
        roster->SetBulletsInUse(slots);
    }
    /// Adds effect rows with these texts and returns their ids.
    std::vector<int32_t> AddEffects(const std::vector<std::string>& texts) {
        std::vector<int32_t> ids;
        for (const std::string& text : texts) {
            Korvane::Config::BulletExEffConfig row;
            row.Id = 8000 + static_cast<int>(cache->BulletExEffConfigs.size());
            row.Name = text;
            row.Effect = text;
            cache->BulletExEffConfigs.push_back(row);
            ids.push_back(row.Id);
        }
        return ids;
    }

    /// Selects kind id and fires it with the drag vector.
    void Fire(int32_t id, Engine::Vector2 drag = {-1, -1}) {
        roster->SelectBullet(id);
        ASSERT_TRUE(roster->CheckBulletInHand()) << id;
        roster->Shoot(drag);
    }
    const Korvane::BulletState& Slot(size_t s) const { return roster->States().at(s); }
    std::vector<bool> Used() const {
        std::vector<bool> used;
        for (const auto& state : roster->States()) used.push_back(state.Used);
        return used;
    }
    /// Bullet objects in the world that are not doomed.
    size_t LiveBullets() { return W().FindObjectsOfType<Korvane::Bullet>(true).size(); }
    /// Posts what a bullet posts when it leaves play.
    void PostDied(bool hit, bool hitCrucial) {
        auto died = std::make_shared<Korvane::BulletDiedEvent>();
        died->Hit = hit;
        died->HitCrucial = hitCrucial;
        Korvane::EventManager::Instance()->QueueMessage(died);
    }

    /// The Hit flag of every BulletAllDiedEvent delivered.
    struct AllDiedLog {
        void Listen() {
            Korvane::EventManager::Instance()->AddEventListener<Korvane::BulletAllDiedEvent>(
                Korvane::EventCallback::FromCallable([this](const Korvane::EventMessage& msg) {
                    hits.push_back(msg.As<Korvane::BulletAllDiedEvent>()->Hit);
                }));
        }
        std::vector<bool> hits;
    };

    UiEventLog ui;
    Korvane::DataCache* cache = nullptr;
    Korvane::BulletManager* roster = nullptr;
    Korvane::Player* player = nullptr;
    SoundLog* sounds = nullptr;
    FieldTesting::MessageLog messages;
    AllDiedLog allDied;
};

}  // namespace RosterTesting
