// The screens' stand-in: as the battle and result screens it answers the buttons' UI events once the UI root is
// there, and presses them itself only for a person playing without a bot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"
#include "tests/game/battle/BattleTestWorld.h"

namespace {

using Korvane::BattleUi;
using Korvane::ScreenStandInBehaviour;
namespace UI = Korvane::UIFrameWork;
namespace UiEvents = Korvane::UiEvents;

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
        UI::UIRoot::Release();
        BattleUi::Reset();
        Korvane::ComponentProvider::Reset();
    }

    /// The facade's home run makes the UI root; the stand-in takes to it at its next update.
    void HomeRun() {
        UI::UIRoot::Init();
        world.Step();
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

TEST_F(ScreenStandInTest, ItAnswersOnceForEachUiRootMadeAndHandlersRegisteredBeforeItStillFire) {
    EXPECT_FALSE(BattleUi::HasFacade()) << "the stand-in is no UI facade any more";
    standIn->PressForPlayer = false;  // the test presses
    // Something made the UI root first and registered a handler; the stand-in must not drop it.
    ASSERT_TRUE(UI::UIRoot::Init());
    int fired = 0;
    UI::UIComponentProvider::ViewEventCenter()->RegisterUiEventHandler(
        UiEvents::CoinModify, UI::UiEventHandler([&](const UI::UiEventArgs&) -> Engine::Task<> {
            ++fired;
            return Engine::Tasks::CompletedTask();
        }, "early"));
    world.Step(3);
    Press(UiEvents::CoinModify);
    EXPECT_EQ(fired, 1);
    Press(UiEvents::BattleEnter);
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
    using namespace UiEvents;
    const std::vector<Case> cases = {
        {"clear continue", StageClearEnter.Name(), StageClearContinue.Name(), {"StageGainEvent"}, 1, false, false},
        {"clear back", StageClearEnter.Name(), StageClearBack.Name(), {}, 1, true, false},
        {"fail continue", StageFailEnter.Name(), StageFailContinue.Name(), {"StageRepeatEvent", "PlayerTurnStartEvent"},
         0, false, false},
        {"fail back", StageFailEnter.Name(), StageFailBack.Name(), {"StageRepeatEvent"}, 0, false, false},
        {"no screen open", nullptr, StageClearContinue.Name(), {}, 0, false, true},
        {"the other screen open", StageFailEnter.Name(), StageClearBack.Name(), {}, 0, false, true},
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
        if (!standIn->OpenResult().empty())
            Press(standIn->OpenResult() == "stageClear" ? UiEvents::StageClearBack : UiEvents::StageFailBack);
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
        Press(UiEvents::StageClearEnter);
        EXPECT_EQ(journal.back(), "stage sound clear");
        world.Advance(standIn->ResultPause + 0.5);
        EXPECT_EQ(messages.Count("StageGainEvent"), botPlays ? 0 : 1);
        EXPECT_EQ(standIn->OpenResult(), botPlays ? "stageClear" : "");
        if (botObject) W().Destroy(botObject);
        world.Step();
    }
}

}  // namespace
