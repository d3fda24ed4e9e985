// The home screen's stand-in: it presses start ("battle.enter") for a person playing without a bot, after a
// result's back button, and never while a bot plays; handlers registered before it took to the UI root still fire.
#include <gtest/gtest.h>

#include <memory>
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
        // Both centres write through this pointer without checking it for null, so it is set
        // before the world takes its first step.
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
    // The root is released here too because a test may leave it standing; after a test that
    // released its own root, this is a second release.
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
        // The trigger only reaches the handlers registered at that moment; the two steps
        // afterwards let the world's updates act on what they did.
        UI::UIComponentProvider::ViewEventCenter()->TriggerUiEvent(button);
        world.Step(2);
    }
    Korvane::DataCache& Data() { return *Korvane::DataCache::Instance(); }
    /// Counts the starts pressed from now on.
    int* CountStarts() {
        // The handler and the starts list share ownership of the counter, so the raw pointer
        // handed back stays valid until the fixture goes, even after the UI root is released.
        auto counter = std::make_shared<int>(0);
        starts.push_back(counter);
        UI::UIComponentProvider::ViewEventCenter()->RegisterUiEventHandler(
            UiEvents::BattleEnter, UI::UiEventHandler([counter](const UI::UiEventArgs&) -> Engine::Task<> {
                ++*counter;
                return Engine::Tasks::CompletedTask();
            }, "start counter"));
        return counter.get();
    }
    std::vector<std::shared_ptr<int>> starts;

    BattleTesting::Journal journal;
    BattleTesting::StandInBullets* bullets = nullptr;
    BattleTesting::StandInSound* sound = nullptr;
    ScreenStandInBehaviour* standIn = nullptr;
    FieldTesting::MessageLog messages;
};

TEST_F(ScreenStandInTest, HandlersRegisteredBeforeItTookToTheUiRootStillFire) {
    EXPECT_FALSE(BattleUi::HasFacade()) << "the stand-in is no UI facade any more";
    standIn->PressForPlayer = false;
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
    // Zero would mean the handler was dropped, two that one press reached it twice.
    EXPECT_EQ(fired, 1);
}

TEST_F(ScreenStandInTest, AfterAResultsBackItPressesStartForAPersonButNotWhileABotPlays) {
    struct Case {
        const char* name;
        const char* button;
        bool botPlays;
        int starts;
    };
    using namespace UiEvents;
    // Only a back button without a bot expects a start; the continue rows show that leaving a
    // result is not enough by itself.
    const std::vector<Case> cases = {
        {"clear back", StageClearBack.Name(), false, 1},
        {"fail back", StageFailBack.Name(), false, 1},
        {"clear continue", StageClearContinue.Name(), false, 0},
        {"fail continue", StageFailContinue.Name(), false, 0},
        {"clear back with a bot", StageClearBack.Name(), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* botObject = nullptr;
        if (c.botPlays) {
            botObject = W().CreateGameObject("Autoplay");
            // The pause far exceeds the time a case advances, so a counted start could not be the
            // bot's own.
            botObject->AddComponent<Korvane::AutoplayBot>()->ResultPause = 1000;  // it would press much later
        }
        HomeRun();
        int* pressed = CountStarts();
        Press(c.button);
        // Stops 0.2 short of the pause, a margin that also has to hold the two steps made by
        // Press. The next 0.5 crosses it, and the last 2 would show a repeated press: "clear back"
        // reads 0, then 1, then still 1.
        world.Advance(standIn->ResultPause - 0.2);
        EXPECT_EQ(*pressed, 0) << "not before the pause";
        world.Advance(0.5);
        EXPECT_EQ(*pressed, c.starts);
        world.Advance(2);
        EXPECT_EQ(*pressed, c.starts) << "once per back";
        // The world is shared by all cases, so a bot left alive would also play in any case listed
        // after this one.
        if (botObject) W().Destroy(botObject);
        UI::UIRoot::Release();
        world.Step();
    }
}

}  // namespace
