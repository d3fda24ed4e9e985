// How a window's frame loop paces itself: a renderer that does not wait for the display must not let the loop
// spin (a software window used to draw some 300 frames a second), and a target the game set always holds.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

namespace {

TEST(PacingTest, ALoopWithoutVsyncIsHeldToTheDisplay) {
    struct Case {
        int target;
        bool vsync;
        int refresh;
        int expected;
    };
    const Case cases[] = {
        {-1, true, 60, 0},    // vsync paces it
        {-1, false, 144, 144},  // software renderer: the display's rate
        {-1, false, 0, 60},   // ... or 60 when the display does not say (Xvfb)
        {0, false, 75, 75},
        {30, true, 60, 30},   // the game's own target holds with vsync too
        {30, false, 144, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::PacedFrameRate(c.target, c.vsync, c.refresh), c.expected)
            << "target " << c.target << ", vsync " << c.vsync << ", refresh " << c.refresh;
}

}  // namespace
