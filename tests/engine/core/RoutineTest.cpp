/*
 * Checks when coroutine routines resume, what stops them and when they are refused. Each test
 * starts routines on an Owner component, steps the world by whole frames and then compares
 * counters or step lists that the coroutine bodies changed. The counts depend on a routine running
 * up to its first wait inside StartRoutine, before any further step.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class Owner : public Component {};

class Routines : public Testing::WorldTest {
protected:
    Owner* MakeOwner(const char* name = "Owner") { return W().CreateGameObject(name)->AddComponent<Owner>(); }
    uint64_t Frame() { return W().GetClock().FrameCount(); }
};

TEST_F(Routines, WaitsResumeOnTheFrameTheFixedClockDictates) {
    Owner* owner = MakeOwner();
    std::vector<uint64_t> marks;
    auto routine = [&]() -> Routine {
        marks.push_back(Frame());  // runs at once, inside StartRoutine
        co_await Wait::NextFrame();
        marks.push_back(Frame());
        co_await Wait::Seconds(0.5f);
        marks.push_back(Frame());
        co_await Wait::EndOfFrame();
        marks.push_back(Frame());
    };
    world.Step();  // frame 1
    // Started between frames, so the first mark still reads frame 1, the last one stepped.
    owner->StartRoutine(routine());
    world.Step(40);
    // frame 1 start, next frame 2, then 0.5 s at 1/60 s per frame: time reaches 2/60 + 0.5 at frame 32.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0], 1u);
    EXPECT_EQ(marks[1], 2u);
    EXPECT_EQ(marks[2], 32u);
    EXPECT_EQ(marks[3], 32u) << "end-of-frame waits resume later in the same frame";
}

TEST_F(Routines, WaitUntilAndChildRoutines) {
    Owner* owner = MakeOwner();
    bool flag = false;
    std::vector<std::string> steps;
    auto child = [&]() -> Routine {
        steps.push_back("child start");
        co_await Wait::NextFrame();
        steps.push_back("child end");
    };
    auto instant = [&]() -> Routine {
        steps.push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        // The condition reads flag by reference, so setting it between two steps is enough to let
        // the parent go on in the next one.
        co_await Wait::Until([&] { return flag; });
        steps.push_back("flag seen");
        co_await child();
        co_await instant();  // finishes without waiting: the parent goes straight on
        steps.push_back("parent end");
    };
    owner->StartRoutine(parent());
    world.Step(5);
    EXPECT_TRUE(steps.empty());
    flag = true;
    world.Step();
    // A single step carries the parent past its wait and into the child, which runs up to its own
    // NextFrame.
    EXPECT_EQ(steps, (std::vector<std::string>{"flag seen", "child start"}));
    world.Step();
    // The child's end, the instant child and the rest of the parent all fit in one step: a
    // finished child costs the parent no extra frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"flag seen", "child start", "child end", "instant", "parent end"}));
    EXPECT_EQ(W().Routines().Count(), 0u);
}

TEST_F(Routines, StopWithTheOwnerItsDeactivationOrOnRequest) {
    Owner* a = MakeOwner("A");
    Owner* b = MakeOwner("B");
    Owner* c = MakeOwner("C");
    int ticksA = 0, ticksB = 0, ticksC = 0;
    // The loop never ends by itself, so only a stop from outside can hold the count still. The
    // coroutine keeps just a reference to n, so the counter must outlive it.
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await Wait::NextFrame();
        }
    };
    a->StartRoutine(ticker(ticksA));
    b->StartRoutine(ticker(ticksB));
    const RoutineId idC = c->StartRoutine(ticker(ticksC));
    world.Step(2);
    W().Destroy(a->GetGameObject());
    b->GetGameObject()->SetActive(false);
    c->StopRoutine(idC);
    // Read after the three stops but before the next step, so a tick from that step shows up as a
    // difference.
    const int a0 = ticksA, b0 = ticksB, c0 = ticksC;
    world.Step(5);
    EXPECT_EQ(ticksA, a0 + 1) << "still runs in the frame of the Destroy call, then stops";
    EXPECT_EQ(ticksB, b0);
    EXPECT_EQ(ticksC, c0);
    EXPECT_EQ(W().Routines().Count(), 0u);
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(b->StartRoutine(ticker(ticksB)) != 0, true);
}

TEST_F(Routines, ARoutineMayStopItselfAndAFailingOneIsLogged) {
    Owner* owner = MakeOwner();
    int after = 0;
    auto selfStop = [&]() -> Routine {
        // Called from inside the routine that it stops. The body still runs on to its next wait,
        // but is not resumed from there.
        owner->StopAllRoutines();
        co_await Wait::NextFrame();
        ++after;
    };
    auto failing = [&]() -> Routine {
        co_await Wait::NextFrame();
        // The exception must end up in the log and not leave Step.
        throw std::runtime_error("boom");
    };
    owner->StartRoutine(selfStop());
    owner->StartRoutine(failing());
    world.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(world.Log().Contains("Routine failed: boom"));
}

TEST_F(Routines, DisablingTheOwnerStopsThemAndRefusesNewOnesUntilReenabled) {
    Owner* owner = MakeOwner();
    Owner* other = MakeOwner("Other");
    int ticks = 0, otherTicks = 0;
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await Wait::NextFrame();
        }
    };
    owner->StartRoutine(ticker(ticks));
    other->StartRoutine(ticker(otherTicks));
    world.Step(2);
    owner->SetEnabled(false);
    const int stoppedAt = ticks;
    // The id 0 means refused. The body must not have run either, or ticks would differ from
    // stoppedAt below.
    EXPECT_EQ(owner->StartRoutine(ticker(ticks)), 0u);
    EXPECT_TRUE(world.Log().ContainsSubstring("Routine not started: Owner is inactive, disabled or destroyed"));
    world.Step(3);
    EXPECT_EQ(ticks, stoppedAt) << "a disabled component's routines stop at once";
    // One tick at the start, two from the first steps and three from the later ones: 1 + 2 + 3 =
    // 6.
    EXPECT_EQ(otherTicks, 6);
    EXPECT_EQ(W().Routines().Count(), 1u);
    owner->SetEnabled(true);
    EXPECT_NE(owner->StartRoutine(ticker(ticks)), 0u);
    // The extra tick comes from StartRoutine itself, as no step follows it.
    EXPECT_EQ(ticks, stoppedAt + 1);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    Owner* owner = MakeOwner();
    owner->GetGameObject()->SetActive(false);
    auto r = []() -> Routine { co_return; };
    EXPECT_EQ(owner->StartRoutine(r()), 0u);
    EXPECT_TRUE(world.Log().ContainsSubstring("Routine not started"));
}

}  // namespace
