/*
 * Checks the easing curves against reference values, at their ends and by name. A table of cases
 * feeds one parameterised test that compares Evaluate with the expected value inside each curve,
 * while two plain tests walk the whole enum. Those walks run from 0 to InOutBounce, so they rely
 * on the enum having no gaps and on that curve being the last.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    double expected;  // Penner's equations worked out by hand
};
// gtest finds this function by the argument's type and uses it to describe a case; without it, a
// failure would show the struct's raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.ease) << " at " << c.t; }

class PennerReference : public ::testing::TestWithParam<EaseCase> {};

TEST_P(PennerReference, MatchesTheStandardCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5)
        << Easing::Name(c.ease) << " at t = " << c.t;
}

// The sine of 45 degrees, which is where the sine curves stand at half time.
const double halfRoot2 = std::sqrt(2.0) / 2;

// Two examples: OutQuart at 0.25 is 1 - 0.75^4 = 0.68359375, and OutBack at 0.5 is already above 1
// because that curve overshoots before it settles.
INSTANTIATE_TEST_SUITE_P(Curves, PennerReference, ::testing::Values(
    EaseCase{Ease::Linear, 0.3f, 0.3},
    EaseCase{Ease::InQuad, 0.3f, 0.09},
    EaseCase{Ease::InQuad, 0.5f, 0.25},
    EaseCase{Ease::OutQuad, 0.5f, 0.75},
    EaseCase{Ease::OutQuad, 0.2f, 0.36},
    EaseCase{Ease::InOutQuad, 0.25f, 0.125},
    EaseCase{Ease::InOutQuad, 0.75f, 0.875},
    EaseCase{Ease::OutCubic, 0.5f, 0.875},
    EaseCase{Ease::OutQuart, 0.25f, 0.68359375},
    EaseCase{Ease::OutQuart, 0.5f, 0.9375},
    EaseCase{Ease::InQuint, 0.5f, 0.03125},
    EaseCase{Ease::InQuint, 0.8f, 0.32768},
    EaseCase{Ease::OutQuint, 0.2f, 0.67232},
    EaseCase{Ease::OutQuint, 0.5f, 0.96875},
    EaseCase{Ease::InSine, 0.5f, 1 - halfRoot2},
    EaseCase{Ease::OutSine, 0.5f, halfRoot2},
    EaseCase{Ease::OutSine, 1.0f / 3, 0.5},
    EaseCase{Ease::InOutSine, 0.25f, (1 - halfRoot2) / 2},
    EaseCase{Ease::InOutSine, 0.5f, 0.5},
    EaseCase{Ease::OutBack, 0.5f, 1.0876975},
    EaseCase{Ease::OutBounce, 0.5f, 0.765625}));

TEST(Easing, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        // The ends are compared exactly, not within a tolerance, because a finished tween must
        // land on its end value without a rounding error.
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << Easing::Name(ease) << " clamps below 0";
        EXPECT_EQ(Easing::Evaluate(ease, 2), 1.0f) << Easing::Name(ease) << " clamps above 1";
    }
}

TEST(Easing, NamesReadBackIgnoringCaseAndUnknownNamesAreRefused) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Easing::Parse(Easing::Name(ease)), ease);
    }
    EXPECT_EQ(Easing::Parse("outquint"), Ease::OutQuint);
    // A name that merely begins like a known one gives no value, rather than the nearest match.
    EXPECT_FALSE(Easing::Parse("OutQuintic").has_value());
    EXPECT_FALSE(Easing::Parse("").has_value());
}

}  // namespace
