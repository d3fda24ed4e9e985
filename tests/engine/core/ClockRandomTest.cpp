/*
 * Pins down the engine's time, random and type-name helpers with exact numbers. The clock and the
 * stopwatch are fed made-up time, so no test waits for real time to pass. The tests stand apart
 * from each other except for the stopwatch's clock source, which is set for the whole class and so
 * is put back at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/TypeName.h"

using namespace Engine;

namespace Some::Where {
struct BulletHitEvent {};
template <class T>
struct Box {};
}  // namespace Some::Where

namespace {

TEST(ClockTest, FixedAndRealSteps) {
    Clock fixed(0.02);
    for (int i = 0; i < 5; ++i) fixed.BeginFrame(99.0);  // the wall time is ignored under a fixed step
    EXPECT_EQ(fixed.FrameCount(), 5u);
    EXPECT_NEAR(fixed.Time(), 0.1, 1e-12);
    // Five steps of 0.02 gave 0.1. At half scale the sixth adds 0.01 to scaled time but a full
    // 0.02 to unscaled time, hence 0.12 below.
    fixed.SetTimeScale(0.5f);
    fixed.BeginFrame(0);
    EXPECT_FLOAT_EQ(fixed.DeltaTime(), 0.01f);
    EXPECT_NEAR(fixed.UnscaledTime(), 0.12, 1e-12);

    Clock real;
    real.BeginFrame(0.016);
    real.BeginFrame(5.0);  // a long stall is capped
    EXPECT_FLOAT_EQ(real.DeltaTime(), static_cast<float>(Clock::maxDelta));
}

TEST(RandomTest, RangesAndSeeding) {
    Random a(42), b(42);
    std::set<int> seen;
    bool sawZero = false, sawOne = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7)) << "same seed, same draws";
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // The upper end is exclusive, so the possible draws are 3, 4, 5 and 6.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(a.Range(5, 5), 5);
    // A reversed range gives its first argument, just as the empty one does.
    EXPECT_EQ(a.Range(5, 2), 5);
    // Both ends of [0, 1] must be reachable: probe the extremes of the underlying draw with a tiny source.
    Random c(1);
    for (int i = 0; i < 3000000 && !(sawZero && sawOne); ++i) {
        const float f = c.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawZero |= f < 1e-6f;
        sawOne |= f > 1.0f - 1e-6f;
    }
    EXPECT_TRUE(sawZero && sawOne);
}

TEST(StopwatchTest, ReadsTheInstalledClockInWholeMilliseconds) {
    ManualClock manual;
    Stopwatch::SetClockSource(&manual);
    Stopwatch sw = Stopwatch::StartNew();
    manual.AdvanceMicroseconds(9999);
    EXPECT_EQ(sw.ElapsedMilliseconds(), 9) << "truncated, not rounded";
    sw.Stop();
    manual.AdvanceMilliseconds(5);
    EXPECT_EQ(sw.ElapsedMicroseconds(), 9999);
    sw.Restart();
    EXPECT_EQ(sw.ElapsedMicroseconds(), 0);
    // The manual clock dies with this test, so the static source must not be left pointing at it.
    Stopwatch::SetClockSource(nullptr);
}

TEST(TypeNameTest, SimpleNameDropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(SimpleTypeName<Some::Where::BulletHitEvent>(), "BulletHitEvent");
    EXPECT_EQ(SimpleTypeName<Some::Where::Box<int>>(), "Box");
}

}  // namespace
