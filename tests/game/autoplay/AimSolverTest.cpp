// The aim solver against the flight formula itself: every shot it plans arrives where it was aimed, within the
// bullet's life, at the full strength the pad gives (a unit launch vector); of two arcs the low one when it
// arrives in time; unreachable targets give nothing; a deliberate miss never comes near.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "game/autoplay/AimSolver.h"
#include "game/flight/BulletSpeedRank.h"

namespace {

using Engine::Vector2;
using Korvane::AimSolver;

TEST(AimSolver, LaunchVectorFollowsTheRostersRule) {
    struct Case {
        Vector2 dir, launch;
    };
    const Case cases[] = {
        {{-3, -0.5f}, {1, 0.5f}}, {{2, -1}, {0, 1}}, {{0, 0}, {0, 0}}, {{-0.25f, 0.5f}, {0.25f, 0}}};
    for (const Case& c : cases) {
        const Vector2 l = AimSolver::LaunchVector(c.dir);
        EXPECT_FLOAT_EQ(l.x, c.launch.x) << c.dir.x << "," << c.dir.y;
        EXPECT_FLOAT_EQ(l.y, c.launch.y) << c.dir.x << "," << c.dir.y;
    }
}

struct ReachCase {
    const char* name;
    Vector2 from, to;
    int weight;
    float speedScale, gravity;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class AimSolverReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(AimSolverReach, TheSolvedShotArrivesAtTheTargetInTime) {
    const ReachCase& c = GetParam();
    const float factor = Korvane::BulletSpeedRank::Get(c.weight) * c.speedScale;
    const auto shot = AimSolver::Solve(c.from, c.to, factor, c.gravity);
    ASSERT_TRUE(shot.has_value());
    const Vector2 launch = AimSolver::LaunchVector(shot->Dir);
    EXPECT_FLOAT_EQ(launch.x, shot->Launch.x);
    EXPECT_FLOAT_EQ(launch.y, shot->Launch.y);
    EXPECT_GE(launch.x, 0);
    EXPECT_GE(launch.y, 0);
    EXPECT_NEAR(launch.Magnitude(), 1, 1e-5) << "the pad's full strength";
    EXPECT_GT(shot->FlightTime, 0);
    EXPECT_LE(shot->FlightTime, AimSolver::MaxFlightTime);
    const Vector2 at = AimSolver::PositionAt(c.from, launch, factor, c.gravity, shot->FlightTime);
    EXPECT_NEAR(at.x, c.to.x, 1e-3);
    EXPECT_NEAR(at.y, c.to.y, 1e-3);
}

// World units: the avatar's shooting point and a monster's vital area across the battlefield.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimSolverReach,
    ::testing::Values(ReachCase{"LightStoneLevel", {-2.0f, 0.6f}, {1.8f, 0.5f}, 1, 1, 1},
                      ReachCase{"HeavyFastUphill", {-2.0f, 0.6f}, {1.6f, 1.0f}, 5, 1.65f, 1},
                      ReachCase{"FeatherLowGravity", {-2.0f, 0.6f}, {1.5f, -0.2f}, 2, 1, 0.55f},
                      ReachCase{"NoGravityStraightUp", {0, 0}, {3, 2}, 1, 1, 0},
                      ReachCase{"CloseAndBelow", {0, 0}, {0.3f, -0.5f}, 1, 1, 1},
                      ReachCase{"GravityAtItsCapShortHop", {0, 0}, {0.02f, 0}, 1, 1, 100}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(AimSolver, TheLowArcWhenItArrivesInTimeElseTheHighOne) {
    // 2 units level at 6.4 u/s under 9.8 u/s^2: the arcs leave at about 14.3 and 75.7 degrees.
    const Vector2 from{0, 0}, to{2, 0};
    const float factor = 1.6f, gravity = 1;
    const auto low = AimSolver::Solve(from, to, factor, gravity);
    ASSERT_TRUE(low.has_value());
    EXPECT_NEAR(std::atan2(low->Launch.y, low->Launch.x) * 180 / 3.14159265f, 14.3f, 0.2f);
    EXPECT_NEAR(low->FlightTime, 0.3225f, 1e-3);
    // A target just below the start and close by: the low arc would have to throw downwards.
    const Vector2 below{0.3f, -0.5f};
    const auto high = AimSolver::Solve(from, below, factor, gravity);
    ASSERT_TRUE(high.has_value());
    EXPECT_GT(high->Launch.y, high->Launch.x) << "the steep arc";
    const Vector2 at = AimSolver::PositionAt(from, high->Launch, factor, gravity, high->FlightTime);
    EXPECT_NEAR(at.x, below.x, 1e-3);
    EXPECT_NEAR(at.y, below.y, 1e-3);
    // Too little time even for the low arc: none (the high arc takes longer still).
    EXPECT_FALSE(AimSolver::Solve(from, to, factor, gravity, 0.3f).has_value());
}

TEST(AimSolver, NothingWhenNoLaunchVectorReaches) {
    struct Case {
        const char* name;
        Vector2 to;
        float factor, gravity;
    };
    const Case cases[] = {
        {"Behind", {-1, 0}, 1.6f, 1},
        {"StraightAbove", {0, 1}, 1.6f, 1},
        {"OutOfRange", {12, 0}, 1.0f, 1},
        {"TooHigh", {0.5f, 5}, 1.0f, 1},
        {"InReachOnlyOfALongerThanUnitLaunch", {4, 0.8f}, 1.65f, 1},
        {"BelowWithoutGravity", {2, -1}, 1.6f, 0},
        {"GravityAtItsCapPullsItDownFirst", {1, 0}, 1.6f, 100},
        {"TooFarForTheTimeLeft", {4, 0}, 1.0f, 0},  // 4 units at 4 u/s needs a second more than allowed
    };
    for (const Case& c : cases) {
        const float maxTime = std::string(c.name) == "TooFarForTheTimeLeft" ? 0.9f : AimSolver::MaxFlightTime;
        EXPECT_FALSE(AimSolver::Solve({0, 0}, c.to, c.factor, c.gravity, maxTime).has_value()) << c.name;
    }
}

TEST(AimSolver, AMissNeverGetsNearTheTargetDuringTheBulletsLife) {
    const Vector2 from{-2, 0.6f}, to{1.8f, 0.5f};
    for (float factor : {1.0f, 1.6f, 2.7f})
        for (float gravity : {0.0f, 0.5f, 1.0f})
            for (float spread : {0.0f, 0.5f, 1.0f}) {
                const auto shot = AimSolver::Miss(from, to, factor, spread);
                const Vector2 launch = AimSolver::LaunchVector(shot.Dir);
                ASSERT_NEAR(launch.Magnitude(), 1, 1e-5) << "a miss is a full-strength shot too";
                for (float t = 0; t <= AimSolver::BulletLife; t += 0.05f) {
                    const Vector2 at = AimSolver::PositionAt(from, launch, factor, gravity, t);
                    ASSERT_LT(at.x - from.x, (to.x - from.x) / 2) << factor << " " << gravity << " " << spread;
                }
            }
}

}  // namespace
