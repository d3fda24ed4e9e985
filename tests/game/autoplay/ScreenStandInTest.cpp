// The screens' stand-in: as the UI facade it owns the UI root's making (its home run), shows the real banner
// and logs the guides; as the battle and result screens it answers the buttons' UI events, and presses them
// itself only for a person playing without a bot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/core/UIViewCenter.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/localization/Localization.h"
#include "framework/manager/ContextManager.h"
#include "framework/manager/UICreateManager.h"
#include "framework/manager/UIMaskManager.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/ScreenStandInBehaviour.h"
#include "game/data/DataCache.h"
#include "game/field/FlagBehaviour.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "tests/game/battle/BattleTestWorld.h"

namespace {

using Korvane::BattleUi;
using Korvane::FlagBehaviour;
using Korvane::ScreenStandInBehaviour;
namespace UI = Korvane::UIFrameWork;

class ScreenStandInTest : public FieldTesting::FieldTest {
protected:
    ScreenStandInTest() {
        Korvane::ComponentProvider::Reset();
        BattleUi::Reset();
        Korvane::DataCache::Instance()->LoadData();
        Engine::GameObject* centres = W().CreateGameObject("Centres");
        bullets = centres->AddComponent<BattleTesting::StandInBullets>();
        sound = centres->AddComponent<BattleTesting::StandInSound>();
        bullets->journal = sound->journal = &journal;
        for (const char* tag : {"UICanvas", "UIUpperCanvas"}) {
            Engine::GameObject* canvas = W().CreateGameObject(tag, nullptr, true);
            canvas->SetTag(tag);
            canvas->AddComponent<Engine::Canvas>();
        }
        standIn = W().CreateGameObject("ScreenStandIn")->AddComponent<ScreenStandInBehaviour>();
        messages.Listen<Korvane::PlayerTurnStartEvent>();
        messages.Listen<Korvane::StageGainEvent>();
        messages.Listen<Korvane::StageRepeatEvent>();
    }
    ~ScreenStandInTest() override {
        UI::UiViewControllerCenter::Destroy();
        UI::UIViewCenter::Destroy();
        UI::ContextManager::Destroy();
        UI::UIMaskManager::Destroy();
        UI::UiSingleton<UI::Localization>::Destroy();
        UI::UICreateManager::Destroy();
        BattleUi::Reset();
        Korvane::ComponentProvider::Reset();
    }

    void HomeRun() {
        Engine::Task<void> home = BattleUi::ShowHomeUI();
        EXPECT_TRUE(home.IsCompleted());
        EXPECT_FALSE(home.IsFaulted());
    }
    void Press(const std::string& button) {
        UI::UIComponentProvider::ViewEventCenter()->TriggerUiEvent(button);
        world.Step(2);
    }
    Korvane::DataCache& Data() { return *Korvane::DataCache::Instance(); }

    BattleTesting::Journal journal;
    BattleTesting::StandInBullets* bullets = nullptr;
    BattleTesting::StandInSound* sound = nullptr;
    ScreenStandInBehaviour* standIn = nullptr;
    FieldTesting::MessageLog messages;
};

TEST_F(ScreenStandInTest, TheHomeRunMakesTheUiRootOnceAndHandlersRegisteredBeforeItStillFire) {
    EXPECT_EQ(&BattleUi::Current(), static_cast<Korvane::IBattleUi*>(standIn)) << "the stand-in is the facade";
    // Something made the UI root first and registered a handler; the home run must not drop it.
    ASSERT_TRUE(UI::UIRoot::Init());
    int fired = 0;
    UI::UIComponentProvider::ViewEventCenter()->RegisterUiEventHandler(
        "coin.modify", UI::UiEventHandler([&](const UI::UiEventArgs&) -> Engine::Task<> {
            ++fired;
            return Engine::Tasks::CompletedTask();
        }, "early"));
    UI::IViewEventCenter* center = UI::UIComponentProvider::ViewEventCenter();

    HomeRun();
    HomeRun();  // a second home run registers nothing twice
    EXPECT_EQ(UI::UIComponentProvider::ViewEventCenter(), center);
    Press("coin.modify");
    EXPECT_EQ(fired, 1);
    Press("battle.enter");
    EXPECT_EQ(messages.Count("PlayerTurnStartEvent"), 1) << "one answer per press";
}

TEST_F(ScreenStandInTest, ResultButtonsDoWhatTheirScreensWill) {
    struct Case {
        const char* name;
        const char* enter;   // the result raised first, or nullptr
        const char* button;  // then pressed
        std::vector<std::string> messages;
        int levelGain;
        bool reloaded;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"clear continue", "stageClear.enter", "stageClear.continue", {"StageGainEvent"}, 1, false, false},
        {"clear back", "stageClear.enter", "stageClear.back", {}, 1, true, false},
        {"fail continue", "stageFail.enter", "stageFail.continue", {"StageRepeatEvent", "PlayerTurnStartEvent"}, 0,
         false, false},
        {"fail back", "stageFail.enter", "stageFail.back", {"StageRepeatEvent"}, 0, false, false},
        {"no screen open", nullptr, "stageClear.continue", {}, 0, false, true},
        {"the other screen open", "stageFail.enter", "stageClear.back", {}, 0, false, true},
    };
    standIn->PressForPlayer = false;  // the test presses
    HomeRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.enter) Press(c.enter);
        messages.delivered.clear();
        journal.clear();
        world.Log().Clear();
        const int level = Data().PlayerInfo.StageLevel;
        Press(c.button);
        EXPECT_EQ(messages.delivered, c.messages);
        EXPECT_EQ(Data().PlayerInfo.StageLevel, level + c.levelGain);
        EXPECT_EQ(journal == BattleTesting::Journal{"ReloadBulletAutomatically"}, c.reloaded);
        EXPECT_EQ(world.Log().ContainsSubstring("screen open"), c.refused);
        if (!c.refused) {
            EXPECT_EQ(standIn->OpenResult(), "");
        }
        // Leave no screen open for the next case.
        if (!standIn->OpenResult().empty()) Press(standIn->OpenResult() + ".back");
    }
}

TEST_F(ScreenStandInTest, ItPressesContinueForAPersonButNotWhileABotPlays) {
    for (bool botPlays : {false, true}) {
        SCOPED_TRACE(botPlays ? "a bot plays" : "a person plays");
        Engine::GameObject* botObject = nullptr;
        if (botPlays) {
            botObject = W().CreateGameObject("Autoplay");
            auto* bot = botObject->AddComponent<Korvane::AutoplayBot>();
            bot->ResultPause = 1000;  // the bot would press much later; only the stand-in could press now
        }
        HomeRun();
        messages.delivered.clear();
        Press("stageClear.enter");
        EXPECT_EQ(journal.back(), "stage sound clear");
        world.Advance(standIn->ResultPause + 0.5);
        EXPECT_EQ(messages.Count("StageGainEvent"), botPlays ? 0 : 1);
        EXPECT_EQ(standIn->OpenResult(), botPlays ? "stageClear" : "");
        if (botObject) W().Destroy(botObject);
        world.Step();
    }
}

TEST_F(ScreenStandInTest, TheBannerIsTheRealOneMadeOnceUnderTheUpperCanvas) {
    for (bool sceneHasCanvas : {true, false}) {
        SCOPED_TRACE(sceneHasCanvas ? "the scene's canvas" : "no canvas in the scene");
        Engine::GameObject* canvas = W().FindWithTag("UIUpperCanvas");
        if (!sceneHasCanvas) {
            W().Destroy(canvas);
            world.Step();
            canvas = nullptr;
            standIn = W().CreateGameObject("NextStandIn")->AddComponent<ScreenStandInBehaviour>();
        }
        EXPECT_EQ(standIn->Flag(), nullptr);
        BattleUi::ShowFlag("Your Turn!");
        FlagBehaviour* flag = standIn->Flag();
        ASSERT_NE(flag, nullptr);
        Engine::Transform* parent = flag->GetTransform()->GetParent();
        ASSERT_NE(parent, nullptr);
        if (canvas) {
            EXPECT_EQ(parent->GetGameObject(), canvas);
        }
        EXPECT_EQ(parent->GetGameObject()->Tag(), "UIUpperCanvas");
        EXPECT_NE(parent->GetGameObject()->GetComponent<Engine::Canvas>(), nullptr);
        EXPECT_EQ(flag->GetText()->GetText(), "Your Turn!");
        auto* rect = dynamic_cast<Engine::RectTransform*>(flag->GetTransform());
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 260);

        world.Advance(3);
        BattleUi::ShowFlag("Enemy's Turn!");
        EXPECT_EQ(standIn->Flag(), flag) << "one banner for every turn";
        EXPECT_EQ(flag->GetText()->GetText(), "Enemy's Turn!");
        EXPECT_EQ(parent->ChildCount(), 1);
        // The next round uses a stand-in of its own.
        W().Destroy(standIn->GetGameObject());
        W().Destroy(flag->GetGameObject());
        world.Step();
    }
}

TEST_F(ScreenStandInTest, GuidesAreLoggedAndStayDueForTheGuideScreen) {
    const Korvane::Config::GuideConfig* monsterGuide = nullptr;
    ASSERT_TRUE(Data().TryGetGuide(3002, monsterGuide)) << "a new player has the monster guide due";
    ASSERT_FALSE(monsterGuide->Imgs.empty());
    const Korvane::Config::GuideConfig* playerGuide = nullptr;
    ASSERT_TRUE(Data().TryGetGuide(3001, playerGuide));

    BattleUi::ShowGuide("monster");
    BattleUi::ShowGuide("player");
    EXPECT_TRUE(world.Log().ContainsSubstring("Guide monster: " + monsterGuide->Imgs.front()));
    EXPECT_TRUE(world.Log().ContainsSubstring("Guide player: " + playerGuide->Imgs.front()));
    EXPECT_TRUE(Data().PlayerInfo.ReadGuide.empty()) << "nothing was shown, so nothing is marked read";
    EXPECT_TRUE(Data().GetMonsterGuide()) << "still due";

    world.Log().Clear();
    BattleUi::ShowGuide("monster");  // read now
    BattleUi::ShowGuide("nothing");
    EXPECT_FALSE(world.Log().ContainsSubstring("Guide "));
    EXPECT_FALSE(BattleUi::ExistGuide());
}

}  // namespace
