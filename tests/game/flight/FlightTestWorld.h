#pragma once
// A headless battlefield for bullets in flight: stand-in bullet, monster, player and sound centres placed in the
// scene (ComponentProvider finds them there), a shooting point, monster hit areas built from collider
// descriptions, a scripted random source, and a recorder of the bullet messages the bus delivers.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/actors/Monster.h"
#include "game/interface/ComponentProvider.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletFactory.h"
#include "game/utility/ColliderUtility.h"
#include "game/flight/FlightModule.h"
#include "game/player/Player.h"
#include "tests/support/HeadlessWorld.h"

namespace FlightTesting {

/// Answers the draws it was given, in order; 0.5 once they run out.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    std::deque<float> values;
    int draws = 0;
    int Range(int min, int /*max*/) override { return min; }
    float Value() override {
        ++draws;
        if (values.empty()) return 0.5f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

class StandInBulletCenter : public Engine::Component, public Korvane::IBulletCenter {
public:
    Engine::Ref<Korvane::Bullet> current;
    Korvane::Bullet* GetCurBullet() override { return current.Get(); }
    Korvane::BulletInfo* currentInfo = nullptr;  // the selected slot's record, which outlives a fired object
    Korvane::BulletInfo* GetCurBulletInfo() override { return currentInfo; }
    void SetBullets(std::deque<Korvane::BulletInfo>&) override {}
    std::vector<Korvane::BulletInfo*> GetBulletsInBattle() override { return {}; }
    void SetBulletsInUse(const std::vector<int>&) override {}
    void SelectBullet(int32_t) override {}
    bool ReloadBulletManually() override { return false; }
    void ReloadBulletAutomatically() override {}
    void ClearBullet(int32_t) override {}
    bool CheckBulletInHand() override { return static_cast<bool>(current); }
    void Aim(Engine::Vector2) override {}
    void Shoot(Engine::Vector2) override {}
    void ApplySpAfterHit(bool, bool) override {}
    bool IsLastBullet() override { return true; }
    float GetExAtk() override { return 0; }
    void PreviewCp(bool) override {}
    bool pending = false;  // a shot's later bullets are still on their way
    bool ShotPending() override { return pending; }
};

class StandInMonsterCenter : public Engine::Component, public Korvane::IMonsterCenter {
public:
    Engine::Ref<Korvane::Monster> current;
    Korvane::Monster* GetCurMonster() override { return current.Get(); }
    void CreateMonster(int) override {}
    void SetMonsters(const std::vector<Korvane::Config::MonsterConfig>&,
                     const Korvane::Config::StatLvScaleInfo&) override {}
    void AddMonsterEmptyHandler(std::function<void()>) override {}
    bool IsLastMonsterInStage() override { return false; }
    bool IsCurMonsterInDefense() override { return current && current->InDefense(); }
    int GetDeadMonsterCount() override { return 0; }
    void RepeatCurStage() override {}
};

class StandInPlayerCenter : public Engine::Component, public Korvane::IPlayerCenter {
public:
    Engine::Ref<Korvane::Player> current;
    void CreatePlayer(Korvane::PlayerInfo&) override {}
    Korvane::Player* GetCurPlayer() override { return current.Get(); }
    Engine::Transform* GetShootPos() override { return nullptr; }
    void CanAim(bool) override {}
    void RebornPlayer() override {}
};

class StandInSoundCenter : public Engine::Component, public Korvane::ISoundCenter {
public:
    std::vector<std::pair<std::string, std::string>> played;  // (channel, sound)
    void PlayUISound(const std::string& s) override { played.emplace_back("ui", s); }
    void PlayBattleSound(const std::string& s) override { played.emplace_back("battle", s); }
    void PlayStageSound(const std::string& s) override { played.emplace_back("stage", s); }
    void PlayAvatarSound(const std::string& s) override { played.emplace_back("avatar", s); }
};

/// A delivered BulletHitEvent or BulletDiedEvent with the frame time it arrived at.
struct Delivered {
    std::string type;
    bool hit = false;         // BulletDiedEvent.Hit
    bool hitCrucial = false;  // either message's HitCrucial
    bool critical = false;    // BulletHitEvent.IsCritical
    double time = 0;
};

class FlightTest : public ::testing::Test {
protected:
    FlightTest() {
        Korvane::ComponentProvider::Reset();
        Korvane::RegisterFlightComponents();
        Engine::Random::SetSource(&random);
        Korvane::DataCache::Instance();
        Engine::GameObject* centres = W().CreateGameObject("Centres");
        bullets = centres->AddComponent<StandInBulletCenter>();
        monsters = centres->AddComponent<StandInMonsterCenter>();
        players = centres->AddComponent<StandInPlayerCenter>();
        sounds = centres->AddComponent<StandInSoundCenter>();
        auto* bus = Korvane::EventManager::Instance();
        bus->AddEventListener<Korvane::BulletHitEvent>(Korvane::EventCallback::FromCallable(
            [this](const Korvane::EventMessage& m) {
                const auto& e = static_cast<const Korvane::BulletHitEvent&>(m);
                delivered.push_back({"BulletHitEvent", false, e.HitCrucial, e.IsCritical, Now()});
            }));
        bus->AddEventListener<Korvane::BulletDiedEvent>(Korvane::EventCallback::FromCallable(
            [this](const Korvane::EventMessage& m) {
                const auto& e = static_cast<const Korvane::BulletDiedEvent&>(m);
                delivered.push_back({"BulletDiedEvent", e.Hit, e.HitCrucial, false, Now()});
            }));
        shootPos = W().CreateGameObject("ShootPos")->GetTransform();
    }
    ~FlightTest() override {
        Engine::Random::SetSource(nullptr);
        Korvane::ComponentProvider::Reset();
    }

    Engine::World& W() { return world.World(); }
    double Now() { return W().GetClock().Time(); }

    /// A bullet kind with a 10-pixel circle collider, weight 5 and attack 20 at every level.
    static Korvane::Config::BulletConfig StoneConfig(const std::string& skill = "", int weight = 5) {
        Korvane::Config::BulletConfig c;
        c.Id = 3;
        c.Name = "stone";
        c.Res = "bullet_stone";
        c.Collision = "cir,0,0,10";
        c.AtkFx = "fx_stone";
        c.AtkSFx = "hit_stone";
        c.Weight = weight;
        c.SpSkill = skill;
        c.Atk = {0, 0, 20};
        c.ExAtk = {0, 0, 1};
        c.CoinCost = {0, 0, 10};
        return c;
    }
    /// An owned bullet of that kind; the one effect id names no row, so no effect changes it.
    Korvane::BulletInfo& Own(const Korvane::Config::BulletConfig& config) {
        infos.emplace_back(config, 1, std::vector<int32_t>{0});
        return infos.back();
    }
    /// A bullet put in hand at the shooting point.
    Korvane::Bullet* MakeBullet(const std::string& skill = "", int weight = 5) {
        return Korvane::BulletFactory::Create(Own(StoneConfig(skill, weight)), shootPos);
    }

    /// A monster's hit area: a kinematic box tagged "Monster", as the monster factory builds them.
    Engine::GameObject* MakeArea(const std::string& name, Engine::Vector2 at, const std::string& description,
                                 const std::string& tag = "Monster") {
        Engine::GameObject* go = W().CreateGameObject(name);
        go->SetTag(tag);
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        EXPECT_NE(Korvane::ColliderUtility::GenerateCollider(go, description, true), nullptr);
        return go;
    }

    int Count(const std::string& type) const {
        int n = 0;
        for (const auto& d : delivered) n += d.type == type;
        return n;
    }

    Testing::HeadlessWorld world;
    ScriptedRandom random;
    StandInBulletCenter* bullets = nullptr;
    StandInMonsterCenter* monsters = nullptr;
    StandInPlayerCenter* players = nullptr;
    StandInSoundCenter* sounds = nullptr;
    Engine::Transform* shootPos = nullptr;
    std::deque<Korvane::BulletInfo> infos;
    std::vector<Delivered> delivered;
};

}  // namespace FlightTesting
