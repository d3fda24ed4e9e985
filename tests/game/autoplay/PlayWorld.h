#pragma once
// The whole game headless on the shipped content and a fresh data folder: the game scene loaded, the bot
// playing, and every battle message and stage result recorded as it is delivered, with the battle mode and the
// current monster's HP at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "game/GameModule.h"
#include "game/actors/Monster.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/ui/screens/battle/BattleView.h"
#include "game/ui/screens/battle/BattleViewController.h"
#include "game/interface/ComponentProvider.h"
#include "game/battle/GameLogicController.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/title/PreView.h"
#include "tests/support/HeadlessWorld.h"

namespace PlayTesting {

using namespace Korvane;

/// One delivered battle message or stage result.
struct Entry {
    std::string type;
    int mode = 0;            ///< GameLogicController::CurMode() once the controller had handled it
    float monsterHp = -1;    ///< the current monster's HP then; -1 without one
    bool hit = false;        ///< BulletDiedEvent / BulletAllDiedEvent: Hit
    double time = 0;
};

class PlayTest : public ::testing::Test {
protected:
    static constexpr int GameScene = 1;

    PlayTest() {
        RegisterGameComponents();
    }
    // The game's UI root and facade outlive a world: forget them, or the next test in this process finds a UI.
    ~PlayTest() override {
        UIFrameWork::UIRoot::Release();
        BattleUi::Reset();
    }

    /// Loads the game scene with a bot (playing, or only watching) and steps until the boot has placed the player and
    /// the first monster; then the recorder starts, after the controller's listeners. Without a playing bot the
    /// person then taps the home overlay's start, unless stayHome.
    void Boot(float missRate, bool play = true, bool stayHome = false) {
        Engine::GameObject* go = W().CreateGameObject("Autoplay");
        W().DontDestroyOnLoad(go);
        bot = go->AddComponent<AutoplayBot>();
        bot->MissRate = missRate;
        bot->Play = play;
        bot->Stages = 1000;
        ASSERT_TRUE(W().LoadSceneNow(GameScene));
        bool titleTapped = false;
        ASSERT_TRUE(world.StepUntil([&] {
            // Without a playing bot the person leaves the title with its start button.
            if (!play && !titleTapped)
                if (auto* title = W().FindObjectOfType<PreView>(); title && title->StartBtn())
                    titleTapped = TapNow(title->StartBtn());
            IPlayerCenter* p = ComponentProvider::PlayerCenter();
            IMonsterCenter* m = ComponentProvider::MonsterCenter();
            return p && p->GetCurPlayer() && m && m->GetCurMonster();
        }, 600)) << "the boot did not place the player and the first monster";
        Record();
        if (!play && !stayHome) {
            auto* home = W().FindObjectOfType<HomeView>();
            ASSERT_TRUE(home && Tap(home->StartBtn())) << "the person presses the home overlay's start";
        }
    }
    /// Queues a tap on the button's centre for the next frame; false when it is not on screen.
    bool TapNow(Engine::Button* button) {
        if (!button || !button->GetGameObject()->ActiveInHierarchy()) return false;
        auto centre = Engine::ScriptedInput::CentreOf(button->GetGameObject());
        if (centre) Engine::ScriptedInput(W()).Tap(*centre);
        return centre.has_value();
    }

    /// Puts owned bullet kind configId in battle slot 0, adding it to the knapsack when not owned.
    void PutInFirstSlot(int configId) {
        DataCache& data = *DataCache::Instance();
        auto& knapsack = data.PlayerInfo.BulletInKnapsack;
        auto it = std::find_if(knapsack.begin(), knapsack.end(), [&](const BulletInfo& b) { return b.ConfigId == configId; });
        if (it == knapsack.end()) {
            const Config::BulletConfig* config = data.FindBulletConfig(configId);
            ASSERT_NE(config, nullptr) << configId;
            knapsack.emplace_back(*config, 1, std::nullopt);
            it = knapsack.end() - 1;
        }
        data.ReplaceBulletInBattle(static_cast<int>(it - knapsack.begin()), 0);
        ASSERT_EQ(ComponentProvider::BulletCenter()->GetBulletsInBattle().front()->Config.Id, configId);
        // The battle screen's buttons were made with the home overlay; they are made again as after a reforge.
        PostBattleMessage<ReforgeCompleteEvent>();
        world.Step(2);
    }

    /// Steps until pred holds; fails the test after maxSeconds of simulated time.
    bool PlayUntil(const std::function<bool()>& pred, double maxSeconds) {
        const int frames = static_cast<int>(maxSeconds * 60) + 1;
        const bool held = world.StepUntil([&] { return pred() || bot->Failed(); }, frames) && pred();
        EXPECT_FALSE(bot->Failed()) << bot->Failure();
        return held;
    }

    int Count(const std::string& type, size_t from = 0) const {
        return static_cast<int>(std::count_if(log.begin() + static_cast<long>(std::min(from, log.size())), log.end(),
                                              [&](const Entry& e) { return e.type == type; }));
    }
    /// Index of the first entry of type at or after from; log.size() when none.
    size_t Find(const std::string& type, size_t from = 0) const {
        for (size_t i = from; i < log.size(); ++i)
            if (log[i].type == type) return i;
        return log.size();
    }

    /// The open guide view, or nullptr.
    GuideView* Guide() {
        GuideViewController* c = UIManager::HasInstance() ? UIManager::Instance()->GuideController() : nullptr;
        return c ? c->View() : nullptr;
    }
    /// Taps the button as a finger would and lets two frames run; false when it is not on screen.
    bool Tap(Engine::Button* button) {
        if (!button || !button->GetGameObject()->ActiveInHierarchy()) return false;
        auto centre = Engine::ScriptedInput::CentreOf(button->GetGameObject());
        if (!centre) return false;
        Engine::ScriptedInput(W()).Tap(*centre);
        world.Step(2);
        return true;
    }
    /// Closes the open guide with its close button, as a person does; false when none is open or it stays.
    bool CloseGuide() {
        GuideView* view = Guide();
        return view && Tap(view->CloseBtn()) && !Guide();
    }

    Engine::World& W() { return world.World(); }
    DataCache& Data() { return *DataCache::Instance(); }
    Monster* CurMonster() { return ComponentProvider::MonsterCenter()->GetCurMonster(); }
    Player* CurPlayer() { return ComponentProvider::PlayerCenter()->GetCurPlayer(); }

    Testing::HeadlessWorld world;
    AutoplayBot* bot = nullptr;
    std::vector<Entry> log;

private:
    template <class T>
    void Listen() {
        const std::string name = Engine::SimpleTypeName<T>();
        EventManager::Instance()->AddEventListener<T>(EventCallback::FromCallable([this, name](const EventMessage& msg) {
            Entry e{name, GameLogicController::CurMode(), -1, false, Engine::Time::TimeSinceStart()};
            if (Monster* m = CurMonster()) e.monsterHp = m->CurHp();
            if (auto* d = dynamic_cast<const BulletDiedEvent*>(&msg)) e.hit = d->Hit;
            if (auto* a = dynamic_cast<const BulletAllDiedEvent*>(&msg)) e.hit = a->Hit;
            log.push_back(e);
        }));
    }
    void ListenUi(const std::string& key) {
        UIFrameWork::UIComponentProvider::ViewEventCenter()->RegisterUiEventHandler(
            key, UIFrameWork::UiEventHandler([this, key](const UIFrameWork::UiEventArgs&) -> Engine::Task<> {
                log.push_back({key, GameLogicController::CurMode(), -1, false, Engine::Time::TimeSinceStart()});
                return Engine::Tasks::CompletedTask();
            }, "recorder " + key));
    }
    void Record() {
        Listen<PlayerTurnStartEvent>();
        Listen<PlayerTurnAvailableEvent>();
        Listen<PlayerTurnEndEvent>();
        Listen<BulletHitEvent>();
        Listen<BulletDiedEvent>();
        Listen<BulletAllDiedEvent>();
        Listen<MonsterTurnStartEvent>();
        Listen<MonsterTurnAvailableEvent>();
        Listen<MonsterHitEvent>();
        Listen<MonsterTurnEndEvent>();
        Listen<MonsterDiedEvent>();
        Listen<MapMoveEndEvent>();
        Listen<StageGainEvent>();
        Listen<StageFailEvent>();
        Listen<StageRepeatEvent>();
        for (const char* key : {UiEvents::BattleEnter.Name(), UiEvents::BattleGainProgress.Name(),
                                UiEvents::StageClearEnter.Name(), UiEvents::StageFailEnter.Name(),
                                UiEvents::StageClearContinue.Name(), UiEvents::StageClearBack.Name(),
                                UiEvents::StageFailContinue.Name(), UiEvents::StageFailBack.Name(),
                                UiEvents::LevelupEnter.Name(), UiEvents::LevelupClose.Name(),
                                UiEvents::ReforgeEnter.Name(), UiEvents::ReforgeClose.Name(),
                                UiEvents::ReforgeStatusClose.Name()})
            ListenUi(key);
    }
};

}  // namespace PlayTesting
