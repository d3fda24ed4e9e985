/*
 * Builds a fixture that runs the battle UI without a display. Its constructor loads the data,
 * fills the fake roster from the player's bullets in use and registers the recorders before any
 * screen opens. A test then calls Open, drives the view with Tap, Post or PostBattle, which run
 * frames before returning, and checks the results. Calls into the roster land in the fake's
 * journal, while UI events and battle messages share the posted list, so their relative order can
 * be compared.
 */
#pragma once
// The battle screen on a headless world: the shipped tables and a new player, the UI root over two screen
// canvases, and stand-ins for the bullet and monster centres that record what the screen asks of them and
// answer what the test sets. Every UI event of interest is recorded in posting order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "game/GameModule.h"
#include "game/battle/GameLogicController.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/battle/BattleView.h"
#include "game/ui/screens/battle/BattleViewController.h"
#include "game/ui/screens/battle/BulletItemBehaviour.h"
#include "game/ui/widgets/UIPointBehaviour.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"

namespace BattleScreenTesting {

using Journal = std::vector<std::string>;

/// The bullet roster as the screen sees it: the slots are the test's BulletInfos; selecting one makes it current.
class RecordingBullets : public Engine::Component, public Korvane::IBulletCenter {
public:
    Journal journal;
    // Borrowed pointers; the fixture points them into the player's knapsack, so anything that
    // replaces or moves those entries leaves them dangling.
    std::vector<Korvane::BulletInfo*> slots;
    Korvane::BulletInfo* current = nullptr;
    bool reloads = false;     ///< what ReloadBulletManually answers
    bool lastBullet = true;   ///< false while a multi-bullet shot is still firing

    Korvane::Bullet* GetCurBullet() override { return nullptr; }
    // Ignored, as is SetBulletsInUse: the roster stays what the test put in slots, whatever the
    // game hands over.
    void SetBullets(std::deque<Korvane::BulletInfo>&) override {}
    // The list is a copy but the infos are shared, so a change to a BulletInfo shows on both sides
    // while reordering the result leaves slots alone.
    std::vector<Korvane::BulletInfo*> GetBulletsInBattle() override { return slots; }
    void SetBulletsInUse(const std::vector<int>&) override {}
    // The call is journaled even if no slot matches, and current then keeps its old value. With
    // ids 101 and 102, selecting 102 logs "select 102" and moves current to the second slot;
    // selecting 999 only logs.
    void SelectBullet(int32_t id) override {
        journal.push_back("select " + std::to_string(id));
        // Null slots are skipped, and there is no early exit, so the last of several slots with
        // the same id wins.
        for (Korvane::BulletInfo* info : slots)
            if (info && info->Config.Id == id) current = info;
    }
    // Only logs and answers the preset flag; no BulletInfo is changed, so a test that needs a
    // refilled bullet must alter it itself.
    bool ReloadBulletManually() override {
        journal.push_back("reload by hand");
        return reloads;
    }
    void ReloadBulletAutomatically() override { journal.push_back("reload all"); }
    void ClearBullet(int32_t id) override { journal.push_back("clear " + std::to_string(id)); }
    // Derived from current, so it is false until a matching select or until the test sets current.
    bool CheckBulletInHand() override { return current != nullptr; }
    void Aim(Engine::Vector2) override {}
    void Shoot(Engine::Vector2) override {}
    void ApplySpAfterHit(bool, bool) override {}
    bool IsLastBullet() override { return lastBullet; }
    float GetExAtk() override { return 0; }
    void PreviewCp(bool) override {}
    Korvane::BulletInfo* GetCurBulletInfo() override { return current; }
};

// Only the dead count can be set; the other answers are fixed. The monster-empty handler is
// dropped, so a callback given here is never run.
class CountingMonsters : public Engine::Component, public Korvane::IMonsterCenter {
public:
    int dead = 0;
    Korvane::Monster* GetCurMonster() override { return nullptr; }
    void CreateMonster(int) override {}
    void SetMonsters(const std::vector<Korvane::Config::MonsterConfig>&, const Korvane::Config::StatLvScaleInfo&) override {}
    void AddMonsterEmptyHandler(std::function<void()>) override {}
    bool IsLastMonsterInStage() override { return false; }
    bool IsCurMonsterInDefense() override { return false; }
    int GetDeadMonsterCount() override { return dead; }
    void RepeatCurStage() override {}
};

class BattleScreenTest : public ::testing::Test {
protected:
    BattleScreenTest() {
        Korvane::RegisterGameComponents();
        Data().LoadData();
        Testing::MakeScreenCanvas(W(), "UICanvas", 0);
        Testing::MakeUpperCanvas(W());
        Engine::GameObject* centres = W().CreateGameObject("Centres", nullptr, true);
        bullets = centres->AddComponent<RecordingBullets>();
        monsters = centres->AddComponent<CountingMonsters>();
        // The battle mode is the controller's: a fresh one starts between turns.
        W().Destroy(centres->AddComponent<Korvane::GameLogicController>());
        // Must follow LoadData, since Slots reads the loaded player's bullets.
        bullets->slots = Slots();
        EXPECT_TRUE(Korvane::UIFrameWork::UIRoot::Init());
        for (const auto* key : {&Korvane::UiEvents::BulletSelect, &Korvane::UiEvents::BulletUnSelect})
            Record(key->Name(), true);
        // These two are logged by key alone, so an entry for them never carries a payload.
        for (const char* key : {Korvane::UiEvents::BattleTryMove.Name(), Korvane::UiEvents::BulletLoad.Name()})
            Record(key, false);
        Listen<Korvane::PlayerTurnStartEvent>("PlayerTurnStartEvent");
        Listen<Korvane::StageGainEvent>("StageGainEvent");
        Listen<Korvane::StageRepeatEvent>("StageRepeatEvent");
    }
    // The body runs before the members are destroyed, so the UI root is released while the world
    // still exists.
    ~BattleScreenTest() override {
        Korvane::UIFrameWork::UIRoot::Release();
        Korvane::BattleUi::Reset();
    }

    /// Opens the battle screen as the battle run does; its Show never completes.
    Korvane::BattleView* Open() {
        controller = Korvane::UIFrameWork::UIComponentProvider::ViewControllerCenter()
                         ->GetViewController<Korvane::BattleViewController>();
        EXPECT_NE(controller, nullptr);
        // EXPECT_NE does not stop the function, and ASSERT_NE cannot be used where a value is
        // returned, hence the explicit exit. Callers should check for null.
        if (!controller) return nullptr;
        // Held in a member so that the run can still be examined after Open returns.
        show = controller->Show();
        world.Step(2);
        EXPECT_FALSE(show.IsCompleted()) << "the battle screen is never ended";
        return controller->View();
    }

    /// Posts a UI event and lets it be delivered.
    template <class K, class... A>
    void Post(const K& key, A&&... payload) {
        key.Raise(std::forward<A>(payload)...);
        world.Step(2);
    }
    template <class T>
    void PostBattle() {
        Korvane::PostBattleMessage<T>();
        world.Step(2);
    }

    // Follows the order of BulletInUsing, whose values are positions in the knapsack, not bullet
    // ids: {2, 0} yields the third entry, then the first. Each must name an existing entry.
    std::vector<Korvane::BulletInfo*> Slots() {
        std::vector<Korvane::BulletInfo*> out;
        auto& knapsack = Data().PlayerInfo.BulletInKnapsack;
        for (int index : Data().PlayerInfo.BulletInUsing) {
            Korvane::BulletInfo& info = knapsack[static_cast<size_t>(index)];
            info.Initialize();  // as the roster does when it takes the bullets
            out.push_back(&info);
        }
        return out;
    }

    // Also empty when there is no toast manager, so an empty result does not tell that apart from
    // a manager with no active clips.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (Korvane::ToastManager* toasts = Korvane::ToastManager::Instance())
            for (Korvane::ToastClipBehaviour* clip : toasts->ActiveClips()) out.push_back(clip->Content()->GetText());
        return out;
    }
    // A null reference becomes 99 rather than being skipped, which keeps positions aligned: states
    // 1, null, 0 give {1, 99, 0}.
    static std::vector<int> States(const std::vector<Engine::Ref<Korvane::UI::UIPointBehaviour>>& points) {
        std::vector<int> out;
        for (const auto& p : points) out.push_back(p ? p->GetState() : 99);
        return out;
    }
    /// Taps the object's centre as a finger would.
    bool Tap(const Engine::GameObject* go) {
        auto centre = go ? Engine::ScriptedInput::CentreOf(go) : std::nullopt;
        // False means no tap was sent and no frame ran. True says only that the tap was sent, not
        // that anything reacted to it.
        if (!centre) return false;
        Engine::ScriptedInput(W()).Tap(*centre);
        world.Step(3);
        return true;
    }
    // Matches whole entries: "bullet.select" does not count "bullet.select 101".
    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(posted.begin(), posted.end(), entry));
    }

    Engine::World& W() { return world.World(); }
    static Korvane::DataCache& Data() { return *Korvane::DataCache::Instance(); }

    // Declared first, so it is destroyed after the fixture's other members.
    Testing::HeadlessWorld world;
    // Owned by the world's "Centres" object, like monsters; never delete either here.
    RecordingBullets* bullets = nullptr;
    CountingMonsters* monsters = nullptr;
    Korvane::BattleViewController* controller = nullptr;
    Engine::Task<> show;
    Journal posted;  ///< the recorded UI events ("bullet.select 101") and battle messages, in delivery order

private:
    void Record(const std::string& key, bool withId) {
        Korvane::UIFrameWork::UIComponentProvider::ViewEventCenter()->RegisterUiEventHandler(
            key, Korvane::UIFrameWork::UiEventHandler(
                     [this, key, withId](const Korvane::UIFrameWork::UiEventArgs& args) -> Engine::Task<> {
                         // Without an int32_t payload the pointer is null and the bare key is
                         // logged instead.
                         const int32_t* id = withId ? args.TryGet<int32_t>() : nullptr;
                         posted.push_back(id ? key + " " + std::to_string(*id) : key);
                         // Already finished, so the recorder gives the event centre nothing to
                         // wait for.
                         return Engine::Tasks::CompletedTask();
                     },
                     "recorder " + key));
    }
    // The message's content is ignored; the log gets the name passed in, which has to be kept in
    // step with T by hand.
    template <class T>
    void Listen(const std::string& name) {
        Korvane::EventManager::Instance()->AddEventListener<T>(Korvane::EventCallback::FromCallable(
            [this, name](const Korvane::EventMessage&) { posted.push_back(name); }));
    }
};

}  // namespace BattleScreenTesting
