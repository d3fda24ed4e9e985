#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class Tasks_ : public Testing::WorldTest {};

Task<int> DelayedValue(int v, float seconds) {
    co_await Tasks::Delay(seconds);
    co_return v;
}

TEST_F(Tasks_, DelayUsesTheFrameClockAndResultsFlowToTheAwaiter) {
    std::vector<uint64_t> frames;
    int got = 0;
    auto run = [&]() -> Task<> {
        frames.push_back(W().GetClock().FrameCount());
        got = co_await DelayedValue(7, 0.1f);
        frames.push_back(W().GetClock().FrameCount());
        co_await Tasks::Yield();
        frames.push_back(W().GetClock().FrameCount());
    };
    Task<> t = run();
    EXPECT_FALSE(t.IsCompleted());
    world.Step(10);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(got, 7);
    // 0.1 s at 1/60: due once the clock reaches 0.1, which is frame 6; the yield resumes one frame later.
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 6, 7}));
}

// A run that ends on its own waits for its background works so that their answers still land: the count must
// hold every work until its thread is done, and the wait must return once the last one is.
TEST_F(Tasks_, BackgroundWorksAreCountedUntilTheirThreadsFinish) {
    ASSERT_TRUE(Background::WaitIdle(std::chrono::seconds(5))) << "a work of an earlier test is still running";
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Task<int> work = Background::Run<int>(std::function<int()>([released] {
        released.wait();
        return 42;
    }));
    EXPECT_EQ(Background::Running(), 1);
    EXPECT_FALSE(Background::WaitIdle(std::chrono::milliseconds(20))) << "the work is still held";
    world.Step(2);
    EXPECT_FALSE(work.IsCompleted());
    release.set_value();
    EXPECT_TRUE(Background::WaitIdle(std::chrono::seconds(5)));
    EXPECT_EQ(Background::Running(), 0);
    world.Step();  // the awaiting task resumes at the next frame
    ASSERT_TRUE(work.IsCompleted());
    EXPECT_EQ(work.Result(), 42);
}

TEST_F(Tasks_, ContinuationsResumeOnTheMainThreadWhenReleasedFromAnother) {
    AsyncSemaphore gate(0, 1);
    std::thread::id resumedOn;
    auto run = [&]() -> Task<> {
        co_await gate.WaitAsync();
        resumedOn = std::this_thread::get_id();
    };
    Task<> t = run();
    std::thread worker([&] { gate.Release(); });
    worker.join();
    EXPECT_FALSE(t.IsCompleted()) << "nothing resumes on the releasing thread";
    world.Step();
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(Tasks_, OneSlotSemaphoreLetsOneWaiterThroughPerRelease) {
    AsyncSemaphore sem(1, 1);
    int entered = 0;
    auto enter = [&]() -> Task<> {
        co_await sem.WaitAsync();
        ++entered;
    };
    Task<> a = enter(), b = enter(), c = enter();
    EXPECT_EQ(entered, 1);  // the free slot is taken synchronously
    EXPECT_EQ(sem.WaiterCount(), 2u);
    sem.Release();
    world.Step();
    EXPECT_EQ(entered, 2);
    sem.Release();
    sem.Release();  // one waiter left: the second release frees the slot, never beyond one
    world.Step();
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(sem.CurrentCount(), 1);
    sem.Release();
    EXPECT_EQ(sem.CurrentCount(), 1);
}

TEST_F(Tasks_, UnawaitedTasksRunToCompletionAndTheirErrorsAreLogged) {
    int finished = 0;
    auto work = [&]() -> Task<> {
        co_await Tasks::Delay(0.05f);
        ++finished;
    };
    auto failing = []() -> Task<> {
        co_await Tasks::Yield();
        throw std::runtime_error("ad failed to load");
    };
    work().Forget();
    { Task<> dropped = work(); }  // dropped without Forget: still runs
    failing().Forget();
    world.Step(10);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(world.Log().Count("Task failed: ad failed to load"), 1);
}

TEST_F(Tasks_, AnAwaitedErrorReachesTheAwaiterAndIsNotLoggedTwice) {
    auto failing = []() -> Task<int> {
        co_await Tasks::Yield();
        throw std::runtime_error("bad reply");
    };
    std::string caught;
    auto outer = [&]() -> Task<> {
        try {
            co_await failing();
        } catch (const std::exception& ex) {
            caught = ex.what();
        }
    };
    outer().Forget();
    world.Step(3);
    EXPECT_EQ(caught, "bad reply");
    EXPECT_FALSE(world.Log().ContainsSubstring("Task failed"));
}

}  // namespace
