// Tasks started by a component die with it: a pending continuation is dropped (its frame freed) rather than
// resumed into the freed component, and nothing pending outlives the world. Run under ASan, a resumption into
// freed memory aborts; in a plain build the counters show it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// A local of a coroutine frame: counts its destruction, which shows the frame was freed.
struct Sentinel {
    explicit Sentinel(int* c) : count(c) {}
    Sentinel(const Sentinel&) = delete;
    Sentinel& operator=(const Sentinel&) = delete;
    ~Sentinel() { ++*count; }
    int* count;
};

struct Counters {
    int resumed = 0;
    int freed = 0;
};

Task<> Sleep(float seconds) { co_await Tasks::Delay(seconds); }

// Member coroutines that use the component after they resume, as a screen's Show() does.
class Worker : public Component {
public:
    Counters* counters = nullptr;
    AsyncSemaphore* gate = nullptr;

    Task<> AfterDelay() {
        Sentinel s(&counters->freed);
        co_await Tasks::Delay(0.1f);
        Touch();
    }
    Task<> AfterYield() {
        Sentinel s(&counters->freed);
        co_await Tasks::Yield();
        Touch();
    }
    Task<> AfterGate() {
        Sentinel s(&counters->freed);
        co_await gate->WaitAsync();
        Touch();
    }
    Task<> AfterInner() {
        Sentinel s(&counters->freed);
        co_await Sleep(0.1f);  // an unowned task, still running when its awaiter is dropped
        Touch();
    }
    Task<int> Value() {
        Sentinel s(&counters->freed);
        co_await Tasks::Delay(0.1f);
        Touch();
        co_return static_cast<int>(own->size());
    }

private:
    void Touch() {
        own->push_back(1);  // heap memory of the component: freed with it
        ++counters->resumed;
    }
    std::unique_ptr<std::string> own = std::make_unique<std::string>("worker");
};

enum class WaitOn { Delay, Yield, Semaphore, AwaitedTask };
enum class Doom { Component, Object, Parent };
const char* const waitNames[] = {"Delay", "Yield", "Semaphore", "AwaitedTask"};
const char* const doomNames[] = {"Component", "Object", "Parent"};
void PrintTo(WaitOn w, std::ostream* os) { *os << waitNames[static_cast<int>(w)]; }
void PrintTo(Doom d, std::ostream* os) { *os << doomNames[static_cast<int>(d)]; }

class PendingTaskOfADestroyedComponent : public ::testing::TestWithParam<std::tuple<WaitOn, Doom>> {
protected:
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
};

TEST_P(PendingTaskOfADestroyedComponent, IsDroppedAndItsFrameFreed) {
    const auto [waitOn, doom] = GetParam();
    Counters counters;
    AsyncSemaphore gate(0, 1);
    GameObject* parent = W().CreateGameObject("Screen");
    GameObject* go = W().CreateGameObject("Controller", parent->GetTransform());
    auto* worker = go->AddComponent<Worker>();
    worker->counters = &counters;
    worker->gate = &gate;
    world.Step();

    // Started and doomed late in a frame, so the owner goes before the next resumption point.
    std::optional<Task<>> task;
    W().RunAtEndOfFrame([&, waitOn = waitOn, doom = doom] {
        switch (waitOn) {
            case WaitOn::Delay: task = worker->AfterDelay(); break;
            case WaitOn::Yield: task = worker->AfterYield(); break;
            case WaitOn::Semaphore: task = worker->AfterGate(); break;
            case WaitOn::AwaitedTask: task = worker->AfterInner(); break;
        }
        switch (doom) {
            case Doom::Component: W().Destroy(worker); break;
            case Doom::Object: W().Destroy(go); break;
            case Doom::Parent: W().Destroy(parent); break;
        }
    });
    world.Step();  // the end-of-frame destruction runs here
    ASSERT_TRUE(task.has_value());
    EXPECT_FALSE(task->IsCompleted());
    EXPECT_EQ(counters.freed, 1) << "the frame goes with its owner";
    gate.Release();
    world.Advance(0.5);
    EXPECT_EQ(counters.resumed, 0) << "nothing resumes into the destroyed component";
    EXPECT_EQ(counters.freed, 1);
    EXPECT_TRUE(task->IsDropped());
    EXPECT_FALSE(task->IsCompleted());
    EXPECT_EQ(W().Tasks().FrameCount(), 0u);
    if (waitOn == WaitOn::Semaphore) {
        EXPECT_EQ(gate.CurrentCount(), 1) << "the released slot is kept";
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<WaitOn, Doom>>& info) {
    return std::string(waitNames[static_cast<int>(std::get<0>(info.param))]) + "_" +
           doomNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Waits, PendingTaskOfADestroyedComponent,
    ::testing::Combine(::testing::Values(WaitOn::Delay, WaitOn::Yield, WaitOn::Semaphore, WaitOn::AwaitedTask),
                       ::testing::Values(Doom::Component, Doom::Object, Doom::Parent)),
    CaseName);

class TaskLifetime : public Testing::WorldTest {
protected:
    Worker* MakeWorker(Counters& counters, const char* name = "Worker") {
        auto* w = W().CreateGameObject(name)->AddComponent<Worker>();
        w->counters = &counters;
        return w;
    }
};

TEST_F(TaskLifetime, OnlyTheDestroyedOwnersTasksGoAndUnownedOnesRunOn) {
    Counters doomedCounters, liveCounters;
    Worker* doomed = MakeWorker(doomedCounters, "Doomed");
    Worker* live = MakeWorker(liveCounters, "Live");
    int lambdaRuns = 0;
    // A lambda coroutine belongs to no component, even one started from a component: it runs to its end.
    auto unowned = [&lambdaRuns]() -> Task<> {
        co_await Tasks::Delay(0.1f);
        ++lambdaRuns;
    };
    doomed->AfterDelay().Forget();
    live->AfterDelay().Forget();
    unowned().Forget();
    W().Destroy(doomed->GetGameObject());
    world.Advance(0.5);
    EXPECT_EQ(doomedCounters.resumed, 0);
    EXPECT_EQ(liveCounters.resumed, 1);
    EXPECT_EQ(lambdaRuns, 1);
    EXPECT_EQ(W().Tasks().FrameCount(), 0u);
}

TEST_F(TaskLifetime, ATaskAwaitingADroppedTaskIsDroppedToo) {
    Counters counters;
    Worker* worker = MakeWorker(counters);
    int outerFreed = 0, outerResumed = 0, lateFreed = 0, lateResumed = 0;
    auto outer = [&](Worker* w) -> Task<> {
        Sentinel s(&outerFreed);
        int v = co_await w->Value();
        outerResumed += v;
    };
    Task<> outerTask = outer(worker);
    Task<int> value = worker->Value();
    W().Destroy(worker);
    world.Step();
    EXPECT_EQ(outerFreed, 1) << "it would wait for ever otherwise";
    EXPECT_TRUE(outerTask.IsDropped());
    EXPECT_TRUE(value.IsDropped());
    EXPECT_THROW(value.Result(), std::logic_error);

    // Awaiting a task that was already dropped drops the awaiter at the next step.
    auto late = [&](Task<int>& t) -> Task<> {
        Sentinel s(&lateFreed);
        lateResumed += co_await t;
    };
    Task<> lateTask = late(value);
    world.Advance(0.5);
    EXPECT_EQ(lateFreed, 1);
    EXPECT_TRUE(lateTask.IsDropped());
    EXPECT_EQ(outerResumed + lateResumed + counters.resumed, 0);
    EXPECT_EQ(W().Tasks().FrameCount(), 0u);
}

TEST_F(TaskLifetime, OwnedByTiesALambdaTaskToAComponent) {
    Counters counters;
    Worker* worker = MakeWorker(counters);
    int resumed = 0, freed = 0;
    auto handler = [&]() -> Task<> {
        Sentinel s(&freed);
        co_await Tasks::Delay(0.1f);
        ++resumed;
    };
    Task<> tied = handler().OwnedBy(*worker);
    Task<> free = handler();
    W().Destroy(worker);
    world.Advance(0.5);
    EXPECT_TRUE(tied.IsDropped());
    EXPECT_TRUE(free.IsCompleted());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(freed, 2);
}

// A waiter dropped from a semaphore's queue, or after it was handed the slot, never takes the slot with it.
struct SlotCase {
    const char* name;
    bool releaseBeforeFlush;  // the release pops the doomed waiter in the frame it is destroyed in
    bool secondWaiter;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class SemaphoreSlot : public ::testing::TestWithParam<SlotCase> {
protected:
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
};

TEST_P(SemaphoreSlot, PassesToTheNextLiveWaiterOrStaysFree) {
    const SlotCase& c = GetParam();
    Counters counters;
    AsyncSemaphore gate(0, 1);
    auto* worker = W().CreateGameObject("Worker")->AddComponent<Worker>();
    worker->counters = &counters;
    worker->gate = &gate;
    int entered = 0;
    auto next = [&]() -> Task<> {
        co_await gate.WaitAsync();
        ++entered;
    };
    worker->AfterGate().Forget();
    std::optional<Task<>> second;
    if (c.secondWaiter) second = next();
    W().RunAtEndOfFrame([&] {
        W().Destroy(worker);
        if (c.releaseBeforeFlush) gate.Release();  // its resumption is queued for the next frame
    });
    world.Step();  // the worker and its waiting frame go
    if (!c.releaseBeforeFlush) gate.Release();
    world.Step(3);
    EXPECT_EQ(counters.resumed, 0);
    EXPECT_EQ(counters.freed, 1);
    EXPECT_EQ(entered, c.secondWaiter ? 1 : 0);
    EXPECT_EQ(gate.CurrentCount(), c.secondWaiter ? 0 : 1);
    EXPECT_EQ(gate.WaiterCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SemaphoreSlot,
                         ::testing::Values(SlotCase{"DroppedWhileQueued", false, true},
                                           SlotCase{"DroppedAfterBeingHandedTheSlot", true, true},
                                           SlotCase{"SoleWaiterDroppedWhileQueued", false, false},
                                           SlotCase{"SoleWaiterDroppedAfterBeingHandedTheSlot", true, false}),
                         [](const ::testing::TestParamInfo<SlotCase>& c) { return std::string(c.param.name); });

TEST(TaskTeardown, TasksStillPendingWhenTheWorldGoesAreFreed) {
    int freed = 0;
    Counters counters;
    AsyncSemaphore never(0, 1);
    {
        Testing::HeadlessWorld world;
        auto* worker = world.World().CreateGameObject("Worker")->AddComponent<Worker>();
        worker->counters = &counters;
        worker->gate = &never;
        worker->AfterDelay().Forget();  // owned, and its object lives to the end
        auto waiting = [&]() -> Task<> {
            Sentinel s(&freed);
            co_await never.WaitAsync();
        };
        auto awaiting = [&](Task<> inner) -> Task<> {
            Sentinel s(&freed);
            co_await inner;
        };
        awaiting(waiting()).Forget();
        auto longDelay = [&]() -> Task<> {
            Sentinel s(&freed);
            co_await Tasks::Delay(1000.0f);
        };
        longDelay().Forget();
        world.Step(2);
        EXPECT_EQ(freed + counters.freed, 0);
    }
    EXPECT_EQ(counters.freed, 1) << "the owned frame goes with its component at shutdown";
    EXPECT_EQ(freed, 3) << "every unowned pending frame is destroyed with its world";
    EXPECT_EQ(never.WaiterCount(), 0u);
}

}  // namespace
