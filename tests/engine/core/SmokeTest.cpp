/*
 * Steps a new world three frames and expects 3/60 s on its clock.
 */
#include "tests/support/HeadlessWorld.h"

TEST(HeadlessWorldSmoke, StepsFramesOnTheFixedClock) {
    Testing::HeadlessWorld world;
    world.Step(3);
    EXPECT_EQ(world.World().GetClock().FrameCount(), 3u);
    EXPECT_NEAR(world.World().GetClock().Time(), 3.0 / 60.0, 1e-9);
}
