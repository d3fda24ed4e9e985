// One-shot buttons on a controller: a double click (two deliveries in one frame or in two) acts once, a click
// while the screen is closing or before it opened does nothing, the gate is shut before the handler's first
// await, opening the screen again arms it again, and a typed handler is not used up by a payload of another kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UiEventKey.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/core/ViewControllerBase.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane::UIFrameWork;
using Engine::Task;

std::vector<std::string> journal;

constexpr UiEventKey<NoPayload> kContinue{"result.continue"};
constexpr UiEventKey<NoPayload> kBack{"result.back"};
constexpr UiEventKey<int32_t> kCollect{"result.collect"};

/// A result screen inside a long-lived controller (gate "result", opened on "result.enter"), a collect button
/// that takes a multiplier and belongs to the controller itself, and a plain handler for comparison.
class ResultController : public ViewControllerBase {
protected:
    void RegisterHandlers() override {
        WithEvent("result.enter", [this] {
            OpenOneShot("result");
            return Engine::Tasks::CompletedTask();
        });
        WithOneShotEvent(
            kContinue,
            [this]() -> Task<> {
                journal.push_back(std::string("continue, gate ") + (IsOneShotOpen("result") ? "open" : "shut"));
                co_await Engine::Tasks::Delay(0.5f);  // the screen's closing animation
                journal.push_back("continued");
            },
            "result");
        WithOneShotEvent(
            kBack,
            [] {
                journal.push_back("back");
                return Engine::Tasks::CompletedTask();
            },
            "result");
        WithOneShotEvent(kCollect, [](int32_t multiplier) {
            journal.push_back("collect x" + std::to_string(multiplier));
            return Engine::Tasks::CompletedTask();
        });
        WithEvent("result.plain", [] {
            journal.push_back("plain");
            return Engine::Tasks::CompletedTask();
        });
    }
};

class OneShotEventTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        journal.clear();
        UiSingleton<UiViewControllerCenter>::Create();
        controller = UIComponentProvider::ViewControllerCenter()->GetViewController<ResultController>();
        world.Step();  // handlers registered
    }
    void TearDown() override { UiSingleton<UiViewControllerCenter>::Destroy(); }
    void Post(const std::string& name, UiEventArgs args = {}) {
        UIComponentProvider::ViewEventCenter()->TriggerUiEvent(name, std::move(args));
    }
    void Deliver() {
        world.Step();
        world.Advance(1.0);  // and let any closing animation finish
    }

    ResultController* controller = nullptr;
};

TEST_F(OneShotEventTest, DoubleClickOnAnOpenScreenActsOnceInOneFrameAndAcrossFrames) {
    Post("result.enter");
    world.Step();
    ASSERT_TRUE(controller->IsOneShotOpen("result"));

    // Same frame: continue twice, then back (the other button of the same screen).
    kContinue.Raise();
    kContinue.Raise();
    kBack.Raise();
    Deliver();
    EXPECT_EQ(journal, (std::vector<std::string>{"continue, gate shut", "continued"}));

    // Later frames: the screen is still shut.
    journal.clear();
    kContinue.Raise();
    world.Step();
    kBack.Raise();
    Deliver();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(world.Log().ContainsSubstring("result.back ignored"));
}

TEST_F(OneShotEventTest, GateShutsBeforeTheFirstAwaitSoAClickDuringTheClosingDoesNothing) {
    Post("result.enter");
    world.Step();
    kContinue.Raise();
    world.Step();
    ASSERT_EQ(journal, (std::vector<std::string>{"continue, gate shut"}));  // suspended in its delay
    EXPECT_FALSE(controller->IsOneShotOpen("result"));

    kContinue.Raise();
    kBack.Raise();
    Deliver();
    EXPECT_EQ(journal, (std::vector<std::string>{"continue, gate shut", "continued"}));
}

TEST_F(OneShotEventTest, NothingActsBeforeTheScreenOpensAndReopeningArmsItAgain) {
    kContinue.Raise();
    kBack.Raise();
    Deliver();
    EXPECT_TRUE(journal.empty());

    for (const char* expected : {"back", "back", "back"}) {
        Post("result.enter");
        kBack.Raise();
        kBack.Raise();
        Deliver();
        EXPECT_EQ(journal, (std::vector<std::string>{expected}));
        journal.clear();
    }
}

TEST_F(OneShotEventTest, ControllerGateActsOnceAndNotAtAllOnceTheControllerExits) {
    kCollect.Raise(2);
    kCollect.Raise(1);
    Deliver();
    EXPECT_EQ(journal, (std::vector<std::string>{"collect x2"}));

    // A fresh controller: the exited one still hears this frame's events, but acts only on plain ones.
    controller->Exit();
    controller = UIComponentProvider::ViewControllerCenter()->GetViewController<ResultController>();
    journal.clear();
    controller->GetGameObject()->GetWorld().Destroy(controller->GetGameObject());  // the new one goes too
    controller->OpenOneShot("result");
    EXPECT_FALSE(controller->IsOneShotOpen("result"));
    EXPECT_FALSE(controller->IsOneShotOpen());
    Post("result.plain");
    kCollect.Raise(1);
    kContinue.Raise();
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"plain", "plain"}));
}

TEST_F(OneShotEventTest, ExitedControllerCannotBeReopened) {
    controller->Exit();
    controller->OpenOneShot("result");
    controller->OpenOneShot();
    EXPECT_FALSE(controller->IsOneShotOpen("result"));
    EXPECT_FALSE(controller->IsOneShotOpen());
}

TEST_F(OneShotEventTest, PayloadOfAnotherKindDoesNotUseTheGateUp) {
    Post(kCollect.Name());                  // no payload
    Post(kCollect.Name(), UiIntPair{2, 2});  // a pair
    Deliver();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(controller->IsOneShotOpen());

    kCollect.Raise(2);
    Deliver();
    EXPECT_EQ(journal, (std::vector<std::string>{"collect x2"}));
    EXPECT_FALSE(controller->IsOneShotOpen());
}

TEST(UiEventKeyTest, PostsAndReadsItsOwnPayloadKindOnly) {
    struct Record {
        int value = 0;
    };
    constexpr UiEventKey<Record> kRecord{"test.record"};
    constexpr UiEventKey<UiIntList> kList{"test.list"};
    Record record{7};

    Record* read = kRecord.Read(kRecord.Args(&record));
    ASSERT_EQ(read, &record);
    EXPECT_EQ(kRecord.Read(kList.Args({1, 2})), nullptr);
    EXPECT_EQ(kRecord.Read(UiEventArgs()), nullptr);
    const UiEventArgs listArgs = kList.Args({1, 2});
    const UiIntList* list = kList.Read(listArgs);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (UiIntList{1, 2}));
    EXPECT_EQ(kList.Read(kCollect.Args(3)), nullptr);
    EXPECT_EQ(kList.Read(kRecord.Args(&record)), nullptr);
    EXPECT_FALSE(kRecord.Raise(&record));  // no centre in this test: nothing took it
}

}  // namespace
