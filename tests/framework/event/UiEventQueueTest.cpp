// The UI event queue: delivery order, deferred registration, failing handlers, the posting log line, and
// posting from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/UIComponentProvider.h"
#include "framework/core/UiViewControllerCenter.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane::UIFrameWork;
using Engine::Task;

// Drives the queue through a headless world: a test registers handlers and posts events on the
// centre, calls world.Step() to run a frame, then compares the journal, a counter or the captured
// log with what delivery should have left there. Registering, removing and posting only queue
// work, so handlers run during the step and not inside the call that posts. SetUp puts a new
// centre in the singleton and TearDown destroys it, so handlers and undelivered events do not pass
// from one test to the next.
class UiEventQueueTest : public Testing::WorldTest {
protected:
    void SetUp() override { center = UiSingleton<UiViewControllerCenter>::Create(); }
    void TearDown() override { UiSingleton<UiViewControllerCenter>::Destroy(); }

    /// A handler that appends its label (and the payload's text) to the journal.
    UiEventHandler Recorder(const std::string& label) {
        // The label is passed a second time as the handler's own name, which is what the "can't
        // find handler:" line prints. Tests that repeat or remove a recorder keep the returned
        // value and pass that same value again.
        return UiEventHandler(
            [this, label](const UiEventArgs& args) {
                // An event without payload leaves the bare label; with one, label "b1" and payload
                // 7 give "b1:7".
                journal.push_back(args.Empty() ? label : label + ":" + args.ToString());
                return Engine::Tasks::CompletedTask();
            },
            label);
    }

    UiViewControllerCenter* center = nullptr;
    std::vector<std::string> journal;
};

TEST_F(UiEventQueueTest, DeliversInPostingOrderEachEventToAllItsHandlersFirst) {
    center->RegisterUiEventHandler("a.one", Recorder("a1"));
    center->RegisterUiEventHandler("a.one", Recorder("a2"));
    center->RegisterUiEventHandler("b.two", Recorder("b1"));
    // Posted first although its handler was registered last, so the expected order can only come
    // from the posting order.
    center->TriggerUiEvent("b.two", 7);
    center->TriggerUiEvent("a.one");
    // An event without handlers leaves no trace in the journal, but it is still taken off the
    // queue, as the zero count below shows.
    center->TriggerUiEvent("nobody.listens");
    center->TriggerUiEvent("b.two", UiIntPair{1, 2});
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b1:7", "a1", "a2", "b1:(1, 2)"}));
    EXPECT_EQ(center->QueuedEventCount(), 0u);
}

TEST_F(UiEventQueueTest, EventsPostedByHandlersAreDeliveredInTheSamePassAfterThoseAlreadyQueued) {
    // Posts while the queue is being delivered. The new event goes behind "second", which was
    // already waiting, and a single step must still reach it.
    center->RegisterUiEventHandler("first", UiEventHandler([this](const UiEventArgs&) {
        journal.push_back("first");
        center->TriggerUiEvent("posted.by.handler");
        return Engine::Tasks::CompletedTask();
    }));
    center->RegisterUiEventHandler("second", Recorder("second"));
    center->RegisterUiEventHandler("posted.by.handler", Recorder("posted"));
    center->TriggerUiEvent("first");
    center->TriggerUiEvent("second");
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "posted"}));
}

TEST_F(UiEventQueueTest, RegistrationIsAppliedWhenTheEventIsDelivered) {
    const UiEventHandler late = Recorder("late");
    const UiEventHandler twice = Recorder("twice");
    const UiEventHandler gone = Recorder("gone");

    // Posted before the registration, in the same frame: still received.
    center->TriggerUiEvent("e");
    // Registrations are held back until the event is delivered, so this handler is in place by the
    // time "e" reaches it.
    center->RegisterUiEventHandler("e", late);
    // Registered twice: called once per event.
    center->RegisterUiEventHandler("e", twice);
    center->RegisterUiEventHandler("e", twice);
    // Registered then unregistered before any delivery: never called, nothing logged.
    center->RegisterUiEventHandler("e", gone);
    center->UnRegisterUiEventHandler("e", gone);
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "twice"}));
    // A removal that finds nothing logs this line when it is applied. Its absence shows that the
    // registration of "gone" was applied before its removal, in the order they were made.
    EXPECT_FALSE(world.Log().ContainsSubstring("can't find handler"));

    // One removal takes the doubly registered handler out.
    journal.clear();
    center->UnRegisterUiEventHandler("e", twice);
    center->TriggerUiEvent("e");
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

TEST_F(UiEventQueueTest, BoundMemberHandlersAreEqualAcrossBindings) {
    struct Owner {
        int calls = 0;
        Task<> OnPing() {
            ++calls;
            co_return;
        }
    } a, b;
    // Each Bind call builds a new handler, and two are equal when object and method are the same.
    // The second binding of a is therefore a duplicate and a.calls ends at 1, while b counts as a
    // separate handler.
    center->RegisterUiEventHandler("ping", UiEventHandler::Bind(&a, &Owner::OnPing));
    center->RegisterUiEventHandler("ping", UiEventHandler::Bind(&a, &Owner::OnPing));
    center->RegisterUiEventHandler("ping", UiEventHandler::Bind(&b, &Owner::OnPing));
    center->TriggerUiEvent("ping");
    world.Step();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);

    // A binding made on the spot is enough for removal; the one used to register need not be kept.
    center->UnRegisterUiEventHandler("ping", UiEventHandler::Bind(&a, &Owner::OnPing));
    center->TriggerUiEvent("ping");
    world.Step();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
}

TEST_F(UiEventQueueTest, RemovalErrorsAndEmptyHandlers) {
    center->RegisterUiEventHandler("e", Recorder("kept"));
    center->UnRegisterUiEventHandler("e", Recorder("stranger"));
    center->UnRegisterUiEventHandler("never.registered", Recorder("stranger"));
    // An empty handler is accepted here without complaint and reported only when "e" is delivered.
    center->RegisterUiEventHandler("e", UiEventHandler());
    EXPECT_FALSE(world.Log().ContainsSubstring("can't find handler"));  // only applied at delivery
    center->TriggerUiEvent("e");
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"kept"}));
    // One and not two: the removal on "never.registered" stays pending because that event is never
    // posted.
    EXPECT_EQ(world.Log().Count("can't find handler:stranger"), 1);
    EXPECT_EQ(world.Log().Count("null handler when call"), 1);
}

TEST_F(UiEventQueueTest, ThrowingHandlerStopsThatEventAndLeavesTheRestForTheNextFrame) {
    // The handler below captures this by reference, so the test can stop the throwing later
    // without registering anything again.
    bool throwNow = true;
    center->RegisterUiEventHandler("boom", Recorder("before"));
    center->RegisterUiEventHandler("boom", UiEventHandler([&](const UiEventArgs&) -> Task<> {
        // This lambda is no coroutine, so the exception leaves the call itself and reaches the
        // queue instead of being stored in the returned task.
        if (throwNow) throw std::runtime_error("handler broke");
        return Engine::Tasks::CompletedTask();
    }));
    center->RegisterUiEventHandler("boom", Recorder("after"));
    center->RegisterUiEventHandler("later", Recorder("later"));
    center->TriggerUiEvent("boom");
    center->TriggerUiEvent("later");
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(world.Log().ContainsSubstring("handler broke"));
    // "boom" was taken off the queue before its handler threw, so "later" is the one event left.
    EXPECT_EQ(center->QueuedEventCount(), 1u);

    // The lock was released: the same set delivers again, and the queued event goes next frame.
    throwNow = false;
    center->TriggerUiEvent("boom");
    world.Step();
    // The journal was not cleared: the first "before" is from the failed step. The second step
    // then delivers "later", which was already waiting, ahead of the new "boom".
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "later", "before", "after"}));
}

TEST_F(UiEventQueueTest, FailureInsideAHandlersTaskIsLoggedByTheTaskNotTheQueue) {
    center->RegisterUiEventHandler("async", UiEventHandler([](const UiEventArgs&) -> Task<> {
        // Yielding first means the handler has already returned its task to the queue when the
        // exception is thrown, so "next" still runs in the same step.
        co_await Engine::Tasks::Yield();
        throw std::runtime_error("late failure");
    }));
    center->RegisterUiEventHandler("async", Recorder("next"));
    center->TriggerUiEvent("async");
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"next"}));
    // Gives the suspended task further frames to resume, fail and have its failure logged.
    world.Step(2);
    EXPECT_TRUE(world.Log().ContainsSubstring("late failure"));
}

TEST_F(UiEventQueueTest, PostingLogsTheNameAndPayloadAndBlankNamesAreIgnored) {
    struct Gadget {};
    Gadget gadget;
    center->TriggerUiEvent("coin.modify");
    center->TriggerUiEvent("cp.modify", 3);
    center->TriggerUiEvent("reforge.status", UiIntFlag{4, true});
    center->TriggerUiEvent("battle.bulletActive", UiIntList{1, 2});
    center->TriggerUiEvent("bullet.levelup", UiEventArgs::Record(&gadget));
    // Without a payload the space after the name stays, so the text ends in "coin.modify " before
    // the closing tag.
    EXPECT_TRUE(world.Log().Contains("<color=green>UI Event: coin.modify </color>"));
    EXPECT_TRUE(world.Log().Contains("<color=green>UI Event: cp.modify 3</color>"));
    EXPECT_TRUE(world.Log().Contains("<color=green>UI Event: reforge.status (4, true)</color>"));
    EXPECT_TRUE(world.Log().Contains("<color=green>UI Event: battle.bulletActive [1, 2]</color>"));
    EXPECT_TRUE(world.Log().Contains("<color=green>UI Event: bullet.levelup Gadget</color>"));
    // No step has run: the lines are written at posting time and all five events are still
    // waiting.
    EXPECT_EQ(center->QueuedEventCount(), 5u);
    // At debug level: a line per event at info filled the log file of a long session.
    int eventLines = 0;
    for (const auto& entry : world.Log().Entries()) {
        if (entry.text.find("UI Event:") == std::string::npos) continue;
        ++eventLines;
        EXPECT_EQ(entry.level, Engine::LogLevel::Debug) << entry.text;
    }
    // Keeps the loop above from passing merely because it found no event lines.
    EXPECT_EQ(eventLines, 5);

    // Emptied so that the last check sees only what the blank names might log.
    world.Log().Clear();
    for (const char* blank : {"", " ", "\t \n"}) center->TriggerUiEvent(blank, 1);
    EXPECT_EQ(center->QueuedEventCount(), 5u);
    EXPECT_TRUE(world.Log().Entries().empty());
}

TEST_F(UiEventQueueTest, RaiseUiEventPostsOnTheCurrentCentreOrSaysThereIsNone) {
    center->RegisterUiEventHandler("cp.modify", Recorder("cp"));
    EXPECT_TRUE(UIComponentProvider::RaiseUiEvent("cp.modify", 3));
    world.Step();
    EXPECT_EQ(journal, std::vector<std::string>{"cp:3"});
    EXPECT_TRUE(world.Log().Contains("<color=green>UI Event: cp.modify 3</color>"));

    UiSingleton<UiViewControllerCenter>::Destroy();
    // The pointer would dangle after Destroy. TearDown calls Destroy once more, which must be
    // harmless when no centre exists.
    center = nullptr;
    EXPECT_FALSE(UIComponentProvider::RaiseUiEvent("coin.modify"));
    EXPECT_TRUE(world.Log().Contains("no UI event centre for coin.modify"));
}

TEST_F(UiEventQueueTest, PostsAndRegistrationsFromOtherThreadsAllArriveInEachThreadsOrder) {
    constexpr int threads = 4;
    constexpr int perThread = 500;
    // One list per thread, sized before the threads start. The handlers fill them during
    // world.Step(), after the join, so the lists need no lock.
    std::vector<std::vector<int>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            const std::string name = "worker." + std::to_string(t);
            // The handler runs after its worker has ended, so it holds its own copy of t and
            // refers only to seen, which outlives the step.
            center->RegisterUiEventHandler(name, UiEventHandler([&seen, t](const UiEventArgs& args) {
                seen[static_cast<size_t>(t)].push_back(*args.TryGet<int32_t>());
                return Engine::Tasks::CompletedTask();
            }));
            for (int i = 0; i < perThread; ++i) center->TriggerUiEvent(name, i);
        });
    // Joining first means all 4 x 500 events are queued before the single step that must deliver
    // them.
    for (auto& w : workers) w.join();
    world.Step();
    for (int t = 0; t < threads; ++t) {
        // A fatal check, because the loop below indexes up to perThread - 1. Only the order within
        // a thread is compared; the order between threads is left open.
        ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(perThread)) << "thread " << t;
        for (int i = 0; i < perThread; ++i) ASSERT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
    }
}

}  // namespace
