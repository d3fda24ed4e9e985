// The battle event bus: budgeted FIFO delivery, exact-class matching, listener identity, changes during
// delivery, failing listeners and the deferred asynchronous handlers.
#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Stopwatch.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Korvane::BulletHitEvent;
using Korvane::EventCallback;
using Korvane::EventManager;
using Korvane::EventMessage;
using Korvane::GameLifetimeEvent;
using Korvane::MonsterTurnStartEvent;
using Korvane::PlayerTurnStartEvent;

/// A listener object with a member handler, as the game's components register them.
struct Recorder {
    // Holds the Type of each delivery in order; OnOther adds a prefix, so a test can tell which of
    // the two handlers ran.
    std::vector<std::string> seen;
    void OnMessage(const EventMessage& msg) { seen.push_back(msg.Type); }
    void OnOther(const EventMessage& msg) { seen.push_back("other:" + msg.Type); }
};

// A free function has no receiver to count in, so the count is global. The test that uses it sets
// it to zero first.
int freeHandlerCalls = 0;
void FreeHandler(const EventMessage&) { ++freeHandlerCalls; }

class EventManagerTest : public Testing::WorldTest {
protected:
    // Stopwatches read the manual clock from here on, so the delivery budget depends on what
    // listeners add to it and not on the speed of the machine.
    void SetUp() override {
        Engine::Stopwatch::SetClockSource(&clock);
        bus = EventManager::Instance();
        ASSERT_NE(bus, nullptr);
    }
    // The clock source is static while the clock is a fixture member, destroyed after TearDown.
    // Leaving it set would keep a pointer to a dead clock.
    void TearDown() override { Engine::Stopwatch::SetClockSource(nullptr); }

    template <class T, class... Args>
    void Post(Args&&... args) {
        bus->QueueMessage(std::make_shared<T>(std::forward<Args>(args)...));
    }
    /// A listener of T that logs the order of delivery under a label and takes `micros` of stopwatch time.
    template <class T>
    void Listen(std::vector<std::string>& order, std::string label, int64_t micros = 0) {
        // Each call wraps a new callable with its own identity, so one class can be given several
        // of these listeners. The order vector is held by reference and must outlive the
        // deliveries, while the label is copied. A failed ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(bus->AddEventListener<T>(EventCallback::FromCallable(
            [this, &order, label, micros](const EventMessage&) {
                order.push_back(label);
                clock.AdvanceMicroseconds(micros);
            })));
    }

    // Moves only when a listener made by Listen advances it, so with the default of 0 the budget
    // is never used up.
    Engine::ManualClock clock;
    EventManager* bus = nullptr;
};

// ---- budget ----------------------------------------------------------------------------------------------

struct BudgetCase {
    const char* name;
    // Stopwatch time one delivery takes. The bus adds it up in whole milliseconds per message, so
    // 2900 counts as 2 and 999 as 0.
    int64_t listenerMicros;
    int messages;
    // The rest, messages minus this, must still be queued after the first frame.
    int deliveredInFirstFrame;
    const char* budgetLog;  // nullptr: the frame delivers everything without the log line
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class EventBudgetTest : public EventManagerTest, public ::testing::WithParamInterface<BudgetCase> {};

// The total is checked after a delivery, so a frame can overrun and still delivers at least one
// message. At 4000 µs the sums are 4, 8, 12, which stops after three with one left. At 2900 µs
// each counts as 2, so the total reaches 10 after five, although 14.5 ms have passed. At 999 µs
// each counts as 0 and all 500 go out in one frame. At 25000 µs the first message alone ends the
// frame.
TEST_P(EventBudgetTest, DeliversUntilTheTruncatedTotalReachesTenMilliseconds) {
    const BudgetCase& c = GetParam();
    std::vector<std::string> order;
    Listen<PlayerTurnStartEvent>(order, "m", c.listenerMicros);
    for (int i = 0; i < c.messages; ++i) Post<PlayerTurnStartEvent>();

    world.Step();
    EXPECT_EQ(static_cast<int>(order.size()), c.deliveredInFirstFrame);
    EXPECT_EQ(bus->QueuedCount(), static_cast<size_t>(c.messages - c.deliveredInFirstFrame));
    if (c.budgetLog) {
        EXPECT_EQ(world.Log().Count(c.budgetLog), 1);
    } else {
        EXPECT_FALSE(world.Log().ContainsSubstring("Reached max execution limit"));
    }

    // One frame per message is enough even in the slowest case, where each frame delivers a single
    // message.
    world.Step(c.messages);  // the rest carries over to later frames
    EXPECT_EQ(static_cast<int>(order.size()), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EventBudgetTest,
    ::testing::Values(
        BudgetCase{"FourOfFourMs", 4000, 4, 3,
                   "Reached max execution limit in one frame, used 12ms, 3 message handled, 1 remaining"},
        BudgetCase{"FiveHundredUnderOneMs", 999, 500, 500, nullptr},
        BudgetCase{"TruncatedToTwoMsEach", 2900, 7, 5,
                   "Reached max execution limit in one frame, used 10ms, 5 message handled, 2 remaining"},
        BudgetCase{"OneLongListenerOverruns", 25000, 3, 1,
                   "Reached max execution limit in one frame, used 25ms, 1 message handled, 2 remaining"}),
    [](const ::testing::TestParamInfo<BudgetCase>& param) { return std::string(param.param.name); });

TEST_F(EventManagerTest, MessagesWaitForTheFrameAndAreDeliveredOldestFirst) {
    std::vector<std::string> order;
    Listen<PlayerTurnStartEvent>(order, "player");
    Listen<MonsterTurnStartEvent>(order, "monster");
    Post<PlayerTurnStartEvent>();
    // TriggerMessage queues just as QueueMessage does: nothing runs inside the call, and the
    // message keeps its place between the two player messages.
    bus->TriggerMessage(std::make_shared<MonsterTurnStartEvent>());
    bus->QueueMessage(nullptr);
    Post<PlayerTurnStartEvent>();

    EXPECT_TRUE(order.empty()) << "posting never delivers inside the call";
    EXPECT_EQ(bus->QueuedCount(), 3u) << "a null message is ignored";
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"player", "monster", "player"}));
}

TEST_F(EventManagerTest, ARepostJoinsTheEndOfTheQueueInTheSameFrame) {
    std::vector<std::string> order;
    ASSERT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback::FromCallable([&](const EventMessage&) {
        order.push_back("player");
        // Posted while the player message is being delivered, with the stage message already
        // waiting, so it lands behind that one. The same frame still reaches it because the frame
        // goes on until the queue is empty or the budget is spent.
        bus->QueueMessage(std::make_shared<MonsterTurnStartEvent>());
    })));
    Listen<MonsterTurnStartEvent>(order, "monster");
    Listen<Korvane::StageGainEvent>(order, "stage");
    Post<PlayerTurnStartEvent>();
    Post<Korvane::StageGainEvent>();

    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"player", "stage", "monster"}));
    EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(EventManagerTest, PostsFromOtherThreadsAllArriveInEachThreadsOrder) {
    std::vector<int> seen;
    // Numbered passes no name to its base, so its Type stays "EventMessage". That is why the
    // listener below, registered for EventMessage, receives it although matching is by exact name.
    struct Numbered : EventMessage {
        Numbered(int t, int n) : thread(t), number(n) {}
        int thread, number;
    };
    ASSERT_TRUE(bus->AddEventListener<EventMessage>(EventCallback::FromCallable([&](const EventMessage& msg) {
        // The cast is unchecked; it holds because this test posts nothing but Numbered messages.
        const auto* numbered = static_cast<const Numbered*>(&msg);
        // Packs both values into one int: thread 2, number 17 becomes 2017. This works while each
        // thread posts fewer than 1000 messages.
        seen.push_back(numbered->thread * 1000 + numbered->number);
    })));
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([this, t] {
            for (int n = 0; n < 200; ++n) bus->QueueMessage(std::make_shared<Numbered>(t, n));
        });
    // Joining before the frame puts all 800 messages in the queue first, so the exact count below
    // holds and only the main thread touches the vector.
    for (auto& p : posters) p.join();

    world.Step();
    ASSERT_EQ(seen.size(), 800u);
    std::vector<int> next(4, 0);
    for (int code : seen) {
        // Only the order within a thread is fixed; the threads may interleave in any way. Code
        // 2017 needs next[2] to be 17 and then sets it to 18. Taking the next value from the code
        // received means one gap reports one failure and not a failure for each later message.
        EXPECT_EQ(code % 1000, next[code / 1000]) << "thread " << code / 1000 << " out of order";
        next[code / 1000] = code % 1000 + 1;
    }
}

// ---- matching and identity -------------------------------------------------------------------------------

TEST_F(EventManagerTest, ListenersMatchTheExactClassNameOnly) {
    std::vector<std::string> order;
    // These two listen for base classes of the posted hit. Neither may hear it, because matching
    // uses the Type string and not inheritance.
    Listen<GameLifetimeEvent>(order, "base");
    Listen<EventMessage>(order, "root");
    bool hitCrucial = false;
    ASSERT_TRUE(bus->AddEventListener<BulletHitEvent>(EventCallback::FromCallable([&](const EventMessage& msg) {
        order.push_back("hit");
        if (const auto* hit = msg.As<BulletHitEvent>()) hitCrucial = hit->HitCrucial;
    })));
    // The first argument sets HitCrucial and the second IsCritical; the asynchronous tests pass
    // them the other way round to read IsCritical.
    Post<BulletHitEvent>(true, false);
    Post<Korvane::MapMoveEndEvent>();  // nobody listens: dropped without a word

    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"hit"}));
    EXPECT_TRUE(hitCrucial);
    EXPECT_EQ(bus->QueuedCount(), 0u);
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(EventManagerTest, ACallbackRebuiltForTheSameReceiverAndHandlerIsTheRegisteredOne) {
    Recorder a, b;
    EXPECT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&a, &Recorder::OnMessage)));
    // A different EventCallback object, but with an equal receiver and handler, so it is refused.
    // This equality is what lets a component unregister later without having kept its callback.
    EXPECT_FALSE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&a, &Recorder::OnMessage)));
    EXPECT_TRUE(world.Log().Contains("The event handler for message PlayerTurnStartEvent has already registered."));
    // Same receiver with another handler, or another receiver with the same handler, are different listeners.
    EXPECT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&a, &Recorder::OnOther)));
    EXPECT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&b, &Recorder::OnMessage)));
    // The same callback under another class is a separate registration.
    EXPECT_TRUE(bus->AddEventListener<MonsterTurnStartEvent>(EventCallback(&a, &Recorder::OnMessage)));

    bus->RemoveEventListener<PlayerTurnStartEvent>(EventCallback(&a, &Recorder::OnMessage));
    Post<PlayerTurnStartEvent>();
    Post<MonsterTurnStartEvent>();
    world.Step();
    // The removal took only OnMessage of this receiver for the player class. OnOther stays on that
    // class, and OnMessage stays on the monster class.
    EXPECT_EQ(a.seen, (std::vector<std::string>{"other:PlayerTurnStartEvent", "MonsterTurnStartEvent"}));
    EXPECT_EQ(b.seen, (std::vector<std::string>{"PlayerTurnStartEvent"}));
}

TEST_F(EventManagerTest, CallableCallbacksEqualOnlyTheirCopies) {
    int calls = 0;
    auto body = [&](const EventMessage&) { ++calls; };
    EventCallback first = EventCallback::FromCallable(body);
    EventCallback copy = first;
    EXPECT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(first));
    EXPECT_FALSE(bus->AddEventListener<PlayerTurnStartEvent>(copy));
    // Wrapping the same lambda again gives a new identity, since the body of a callable cannot be
    // compared. This second registration is accepted, unlike the copy above.
    EXPECT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback::FromCallable(body)));
    EXPECT_FALSE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback()));
    // Removing through the copy takes out the first registration. The second wrapper remains,
    // which is why the body runs exactly once below.
    bus->RemoveEventListener<PlayerTurnStartEvent>(copy);
    // A free function is its own identity.
    freeHandlerCalls = 0;
    EXPECT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&FreeHandler)));
    EXPECT_FALSE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&FreeHandler)));

    Post<PlayerTurnStartEvent>();
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(freeHandlerCalls, 1);
}

// ---- changes during delivery -----------------------------------------------------------------------------

TEST_F(EventManagerTest, ListenersAddedOrRemovedDuringDeliveryTakeEffectFromTheNextMessage) {
    Recorder added, removed;
    int firstCalls = 0;
    ASSERT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback::FromCallable([&](const EventMessage&) {
        // The change is made during the first message only. Without the guard the second message
        // would try to add the same listener again.
        if (++firstCalls == 1) {
            bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&added, &Recorder::OnMessage));
            bus->RemoveEventListener<PlayerTurnStartEvent>(EventCallback(&removed, &Recorder::OnMessage));
        }
    })));
    // Registered after the listener that removes it, so its turn comes once the removal has been
    // made. It still hears the first message only because a delivery in progress keeps to the
    // listeners it began with.
    ASSERT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&removed, &Recorder::OnMessage)));
    Post<PlayerTurnStartEvent>();
    Post<PlayerTurnStartEvent>();

    world.Step();
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(added.seen.size(), 1u) << "added during the first message: hears only the second";
    EXPECT_EQ(removed.seen.size(), 1u) << "removed during the first message: still heard it";
}

TEST_F(EventManagerTest, AThrowingListenerIsLoggedTwiceAndTheOthersStillRun) {
    std::vector<std::string> order;
    Listen<BulletHitEvent>(order, "first");
    // Placed between two working listeners, to show that the failure stops neither the one after
    // it nor the next message.
    ASSERT_TRUE(bus->AddEventListener<BulletHitEvent>(
        EventCallback::FromCallable([](const EventMessage&) { throw std::runtime_error("monster is gone"); })));
    Listen<BulletHitEvent>(order, "third");
    Listen<MonsterTurnStartEvent>(order, "next message");
    Post<BulletHitEvent>();
    Post<MonsterTurnStartEvent>();

    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "next message"}));
    std::vector<Engine::LogEntry> errors;
    for (const auto& e : world.Log().Entries())
        if (e.level == Engine::LogLevel::Error) errors.push_back(e);
    ASSERT_EQ(errors.size(), 2u);
    // The number in brackets is the listener's zero-based position for that class: "first" is 0
    // and the throwing one is 1. The exception's own text follows as a separate entry.
    EXPECT_EQ(errors[0].text, "error when trigger msgBulletHitEvent[1]");
    EXPECT_EQ(errors[1].text, "monster is gone");
}

// ---- threads ---------------------------------------------------------------------------------------------

TEST_F(EventManagerTest, ListenerChangesOffTheMainThreadAreRefusedOrReported) {
    Recorder kept, dropped;
    ASSERT_TRUE(bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&dropped, &Recorder::OnMessage)));
    // Starts as true so that the false expected below can only come from the refused call.
    bool added = true;
    std::thread([&] {
        added = bus->AddEventListener<PlayerTurnStartEvent>(EventCallback(&kept, &Recorder::OnMessage));
        // Adding and removing differ off the main thread: both are logged, but the add is refused
        // while the removal is carried out.
        bus->RemoveEventListener<PlayerTurnStartEvent>(EventCallback(&dropped, &Recorder::OnMessage));
    }).join();

    EXPECT_FALSE(added);
    EXPECT_TRUE(world.Log().Contains("Add Event Listener should be called on main thread"));
    EXPECT_TRUE(world.Log().Contains("Remove Event Listener should be called on main thread"));
    Post<PlayerTurnStartEvent>();
    world.Step();
    EXPECT_TRUE(kept.seen.empty());
    EXPECT_TRUE(dropped.seen.empty()) << "the removal still happens";
}

// ---- debug trace -----------------------------------------------------------------------------------------

struct TracedEvent : Korvane::GameEvent {
    // The name has to be handed to the base; Type decides which listeners match and also appears
    // in the trace.
    TracedEvent() : GameEvent(Engine::SimpleTypeName<TracedEvent>()) {}
    int Value = 7;
    Engine::OrderedJson ToJson() const override {
        // Starting from the base JSON puts Type ahead of Value, the order the traced text is
        // compared against.
        Engine::OrderedJson json = GameEvent::ToJson();
        json["Value"] = Value;
        return json;
    }
};

TEST_F(EventManagerTest, GameEventsAreTracedAsJsonAndBattleMessagesAreNot) {
    std::vector<std::string> order;
    Listen<TracedEvent>(order, "traced");
    Listen<BulletHitEvent>(order, "hit");
    Post<TracedEvent>();
    Post<BulletHitEvent>(true, true);
    world.Step();

    // Both messages must have been delivered, or the missing trace of the hit would prove nothing.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_TRUE(world.Log().Contains(R"({"Type":"TracedEvent","Value":7})"));
    EXPECT_FALSE(world.Log().ContainsSubstring("BulletHitEvent"));
}

// ---- asynchronous handlers -------------------------------------------------------------------------------

using HitPtr = std::shared_ptr<const BulletHitEvent>;

TEST_F(EventManagerTest, AsyncHandlerChangesApplyAtTheNextDeliveryOfTheirClass) {
    std::vector<std::string> calls;
    auto handler = [&calls](std::string label) {
        // Each call returns a new lambda with its own copy of the label, and all of them write to
        // the shared call list.
        return [&calls, label](HitPtr) -> Engine::Task<> {
            calls.push_back(label);
            co_return;
        };
    };
    auto a = bus->AddAsyncEventListener<BulletHitEvent>(handler("a"));
    Post<BulletHitEvent>();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    // Queued from another thread, between deliveries: nothing changes until the next hit is delivered.
    Korvane::AsyncEventHandler b;
    std::thread([&] {
        // Asynchronous handlers may be changed from another thread, unlike normal listeners. The
        // change is only recorded here, and the join makes sure both requests are in before the
        // next post.
        bus->RemoveAsyncEventListener(typeid(BulletHitEvent), a);
        b = bus->AddAsyncEventListener<BulletHitEvent>(handler("b"));
    }).join();
    Post<MonsterTurnStartEvent>();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // This hit applies both waiting changes before any handler runs: "a" is gone and "b" is in, so
    // the list grows by "b" alone.
    Post<BulletHitEvent>();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, AsyncAddThenRemoveBeforeAnyDeliveryLeavesNothingAndLogsNothing) {
    int calls = 0;
    auto h = bus->AddAsyncEventListener<BulletHitEvent>([&calls](HitPtr) -> Engine::Task<> {
        ++calls;
        co_return;
    });
    // The add has not been applied yet when its removal is asked for. The pair must cancel out by
    // the first delivery, without being reported as a missing handler.
    bus->RemoveAsyncEventListener(typeid(BulletHitEvent), h);
    Post<BulletHitEvent>();
    world.Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(EventManagerTest, AsyncDuplicatesAreDroppedAndMissingRemovalsReported) {
    int calls = 0;
    auto h = bus->AddAsyncEventListener<BulletHitEvent>([&calls](HitPtr) -> Engine::Task<> {
        ++calls;
        co_return;
    });
    bus->AddAsyncEventListener<BulletHitEvent>(nullptr);  // a missing handler logs when called
    bus->RemoveAsyncEventListener(typeid(MonsterTurnStartEvent), h);  // class never had handlers: nothing
    Post<BulletHitEvent>();
    world.Step();
    EXPECT_EQ(calls, 1);
    // Counted before the second hit is posted, because the null handler is still registered at
    // that point.
    EXPECT_EQ(world.Log().Count("null handler"), 1);

    bus->RemoveAsyncEventListener(typeid(BulletHitEvent), h);
    // The first removal takes the handler out and this one finds nothing. Both wait for the next
    // hit, which is when the single report is logged.
    bus->RemoveAsyncEventListener(typeid(BulletHitEvent), h);
    Post<BulletHitEvent>();
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.Log().Count("can't find handler:" + h.ToString()), 1);
}

TEST_F(EventManagerTest, AsyncHandlersAreKeyedByExactClassAndRunAfterNormalListeners) {
    std::vector<std::string> order;
    Listen<BulletHitEvent>(order, "normal");
    bus->AddAsyncEventListener<BulletHitEvent>([&order](HitPtr hit) -> Engine::Task<> {
        // The text shows that the payload reached the handler: the second constructor argument,
        // true here, is IsCritical.
        order.push_back(hit->IsCritical ? "async critical" : "async");
        co_return;
    });
    bus->AddAsyncEventListener<GameLifetimeEvent>([&order](std::shared_ptr<const GameLifetimeEvent>) -> Engine::Task<> {
        order.push_back("base");
        co_return;
    });
    Post<BulletHitEvent>(false, true);
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"normal", "async critical"}));
}

TEST_F(EventManagerTest, AnAsyncTaskKeepsItsMessageAcrossFrames) {
    bool critical = false;
    // The parameter is copied into the coroutine frame, so the shared pointer keeps the message
    // alive after the bus has let go of it. The captured reference is different: it is read
    // through the lambda object, which must therefore still exist when the task resumes.
    bus->AddAsyncEventListener<BulletHitEvent>([&critical](HitPtr hit) -> Engine::Task<> {
        co_await Engine::Tasks::Yield{};
        critical = hit->IsCritical;
    });
    Post<BulletHitEvent>(false, true);
    // One frame delivers the message and starts the task; the others give it room to resume after
    // the yield.
    world.Step(3);
    EXPECT_TRUE(critical);
}

TEST_F(EventManagerTest, AnAsyncHandlerThatThrowsEndsTheFrameAndTheQueueGoesOnNextFrame) {
    std::vector<std::string> order;
    Listen<MonsterTurnStartEvent>(order, "monster");
    // With no co_await or co_return in its body this lambda is an ordinary function, not a
    // coroutine. It throws during the call itself, before any task exists that could hold the
    // exception.
    bus->AddAsyncEventListener<BulletHitEvent>([](HitPtr) -> Engine::Task<> {
        throw std::runtime_error("handler broke before its task began");
    });
    Post<BulletHitEvent>();
    Post<MonsterTurnStartEvent>();
    world.Step();
    // The exception cut the frame short with the monster message still queued.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(world.Log().Contains("handler broke before its task began"));
    // The failed hit is not delivered again: a second throw would have kept the monster message
    // waiting once more.
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"monster"}));
}

}  // namespace
