#pragma once
// The battle controller on a headless world with the shipped tables and the real player, and small stand-ins
// for the monster, bullet and sound centres and for the UI facade, all writing to one journal so that tests
// can read the order of the boot sequence. The test completes the home and offline runs itself.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "game/actors/Monster.h"
#include "game/battle/BattleModule.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/battle/GameLogicController.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"
#include "game/player/Player.h"
#include "game/player/PlayerModule.h"
#include "tests/game/data/DataTestWorld.h"
#include "tests/game/field/FieldTestWorld.h"

namespace BattleTesting {

using Journal = std::vector<std::string>;

/// The monster roster: real Monster components on bare objects, the stage progress counted as the roster does.
class StandInMonsters : public Engine::Component, public Korvane::IMonsterCenter {
public:
    Journal* journal = nullptr;
    float monsterHp = 100;
    std::vector<Korvane::Config::MonsterConfig> monsters;
    Korvane::Config::StatLvScaleInfo scale;
    int progress = 0;
    Engine::Ref<Korvane::Monster> current;

    Korvane::Monster* GetCurMonster() override { return current.Get(); }
    void CreateMonster(int idx) override {
        journal->push_back("CreateMonster " + std::to_string(idx));
        Engine::World& world = Engine::World::Current();
        Engine::GameObject* parent = world.CreateGameObject("MonsterParent");
        Engine::GameObject* go = world.CreateGameObject("Monster", parent->GetTransform());
        auto* monster = go->AddComponent<Korvane::Monster>();
        monster->SetCurHp(monsterHp);
        current = monster;
        progress = idx + 1;
    }
    void SetMonsters(const std::vector<Korvane::Config::MonsterConfig>& list,
                     const Korvane::Config::StatLvScaleInfo& scaleInfo) override {
        journal->push_back("SetMonsters " + std::to_string(list.size()));
        monsters = list;
        scale = scaleInfo;
    }
    void AddMonsterEmptyHandler(std::function<void()>) override {}
    bool IsLastMonsterInStage() override { return ++progress > static_cast<int>(monsters.size()); }
    bool IsCurMonsterInDefense() override { return current && current->InDefense(); }
    int GetDeadMonsterCount() override { return progress - 1; }
    void RepeatCurStage() override { journal->push_back("RepeatCurStage"); }
};

/// The bullet roster: records what the battle asks of it; the current bullet is whatever the test sets.
class StandInBullets : public Engine::Component, public Korvane::IBulletCenter {
public:
    Journal* journal = nullptr;
    float exAtk = 10;
    Engine::Ref<Korvane::Bullet> current;
    Korvane::BulletInfo* currentInfo = nullptr;  // the selected slot's bullet; it outlives the bullet object
    std::deque<Korvane::BulletInfo>* owned = nullptr;
    std::vector<int> inUse;
    /// Called at the end of SetBulletsInUse (the boot test listens on the bus from there).
    std::function<void()> afterSetInUse;

    Korvane::Bullet* GetCurBullet() override { return current.Get(); }
    void SetBullets(std::deque<Korvane::BulletInfo>& infos) override {
        journal->push_back("SetBullets");
        owned = &infos;
    }
    std::vector<Korvane::BulletInfo*> GetBulletsInBattle() override { return {}; }
    void SetBulletsInUse(const std::vector<int>& indexes) override {
        journal->push_back("SetBulletsInUse");
        inUse = indexes;
        if (afterSetInUse) afterSetInUse();
    }
    void SelectBullet(int32_t) override {}
    bool ReloadBulletManually() override { return false; }
    void ReloadBulletAutomatically() override { journal->push_back("ReloadBulletAutomatically"); }
    void ClearBullet(int32_t) override {}
    bool CheckBulletInHand() override { return false; }
    void Aim(Engine::Vector2) override {}
    void Shoot(Engine::Vector2) override {}
    void ApplySpAfterHit(bool hitCrucial, bool monsterDied) override {
        journal->push_back(std::string("ApplySpAfterHit ") + (hitCrucial ? "crucial" : "plain") +
                           (monsterDied ? " died" : " alive"));
    }
    bool IsLastBullet() override { return true; }
    float GetExAtk() override { return exAtk; }
    void PreviewCp(bool) override {}
    Korvane::BulletInfo* GetCurBulletInfo() override { return currentInfo; }
    bool pending = false;  // a shot's later bullets are still on their way
    bool ShotPending() override { return pending; }
};

class StandInSound : public Engine::Component, public Korvane::ISoundCenter {
public:
    Journal* journal = nullptr;
    void PlayUISound(const std::string&) override {}
    void PlayBattleSound(const std::string&) override {}
    void PlayStageSound(const std::string& name) override { journal->push_back("stage sound " + name); }
    void PlayAvatarSound(const std::string&) override {}
};

/// What the test's UI facade records, and the two runs it holds until the test releases them. Kept by the
/// test, so that it outlives the facade's object (a restart takes that away).
struct TestUi {
    Journal* journal = nullptr;
    Engine::AsyncSemaphore home{0, 1};
    Engine::AsyncSemaphore offline{0, 1};
    std::function<void()> onHome;
    std::vector<std::string> flags;
    std::vector<std::string> guides;
};

/// The UI facade as the battle finds it: a scene component, writing to the test's TestUi.
class TestUiFacade : public Engine::Component, public Korvane::IBattleUi {
public:
    TestUi* ui = nullptr;

    Engine::Task<void> ShowHomeUI() override {
        TestUi* record = ui;  // the runs read the record only, never this component, once they wait
        record->journal->push_back("home");
        if (record->onHome) record->onHome();
        co_await record->home.WaitAsync();
        record->journal->push_back("home done");
    }
    Engine::Task<void> ShowOffline() override {
        TestUi* record = ui;
        record->journal->push_back("offline");
        co_await record->offline.WaitAsync();
        record->journal->push_back("offline done");
    }
    void ShowFlag(const std::string& text) override {
        ui->journal->push_back("flag " + text);
        ui->flags.push_back(text);
    }
    void ShowGuide(const std::string& pattern) override { ui->guides.push_back(pattern); }
    bool ExistGuide() override { return false; }
};

class BattleTest : public FieldTesting::FieldTest {
protected:
    BattleTest() {
        Korvane::ComponentProvider::Reset();
        Korvane::RegisterPlayerComponents();
        Korvane::RegisterBattleComponents();
        Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(&uiEvents);
        ui.journal = &journal;
        Korvane::BattleUi::Reset();
        W().CreateGameObject("UiFacade")->AddComponent<TestUiFacade>()->ui = &ui;
        MakeUpperCanvas();

        Engine::GameObject* centres = W().CreateGameObject("Centres");
        monsters = centres->AddComponent<StandInMonsters>();
        bullets = centres->AddComponent<StandInBullets>();
        sound = centres->AddComponent<StandInSound>();
        monsters->journal = bullets->journal = sound->journal = &journal;
    }
    ~BattleTest() override {
        // Let a boot sequence still waiting on a UI run finish, so that no coroutine is left suspended.
        if (Korvane::GameLogicController* c = controller.Get()) W().Destroy(c->GetGameObject());
        world.Step();
        ui.home.Release();
        ui.offline.Release();
        world.Step(2);
        Korvane::BattleUi::Reset();
        Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(nullptr);
        Korvane::ComponentProvider::Reset();
    }

    /// A controller in the scene; its boot sequence starts with the next frame.
    Korvane::GameLogicController* AddController() {
        auto* c = W().CreateGameObject("GameLogic")->AddComponent<Korvane::GameLogicController>();
        controller = c;
        return c;
    }
    /// Boots the battle with both UI runs completed, then forgets the journal and the UI events.
    void BootBattle() {
        AddController();
        world.Step();
        ui.home.Release();
        world.Step();
        ui.offline.Release();
        world.Step();
        ASSERT_EQ(journal.back(), "offline done");
        journal.clear();
        ui.flags.clear();
        uiEvents.events.clear();
    }

    template <class T, class... Args>
    void Post(Args&&... args) {
        Korvane::EventManager::Instance()->QueueMessage(std::make_shared<T>(std::forward<Args>(args)...));
    }
    /// Posts the message and lets the bus deliver it.
    template <class T, class... Args>
    void Deliver(Args&&... args) {
        Post<T>(std::forward<Args>(args)...);
        world.Step();
    }

    Korvane::DataCache& Cache() { return *Korvane::DataCache::Instance(); }
    Korvane::Player* CurPlayer() {
        Korvane::IPlayerCenter* players = Korvane::ComponentProvider::PlayerCenter();
        return players ? players->GetCurPlayer() : nullptr;
    }
    std::vector<std::string> UiEventNames() const {
        std::vector<std::string> names;
        for (const auto& e : uiEvents.events) names.push_back(e.name);
        return names;
    }

    Journal journal;
    TestUi ui;
    DataTesting::RecordingEventCenter uiEvents;
    StandInMonsters* monsters = nullptr;
    StandInBullets* bullets = nullptr;
    StandInSound* sound = nullptr;
    Engine::Ref<Korvane::GameLogicController> controller;
};

}  // namespace BattleTesting
