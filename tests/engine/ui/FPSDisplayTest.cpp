// The frame-time readout: a tenth of the way to each frame's time, shown in milliseconds and frames a second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/FPSDisplay.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class FPSDisplayTest : public Testing::WorldTest {};

TEST_F(FPSDisplayTest, TheReadoutClosesOnTheFrameTimeByATenthEachFrame) {
    auto* display = W().CreateGameObject("FPS")->AddComponent<Engine::FPSDisplay>();
    EXPECT_EQ(display->deltaTime, 0.0f);
    const double frame = 1.0 / 60.0;
    struct Case {
        int frames;
        const char* label;
    };
    // 1/60 s frames: after n of them the readout holds (1 - 0.9^n) of a frame.
    const Case cases[] = {{1, "1.7 ms (600 fps)"}, {2, "3.2 ms (316 fps)"}, {10, "10.9 ms (92 fps)"}, {300, "16.7 ms (60 fps)"}};
    int stepped = 0;
    for (const Case& c : cases) {
        world.Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_NEAR(display->deltaTime, frame * (1 - std::pow(0.9, c.frames)), 1e-6) << c.frames << " frames";
        EXPECT_EQ(display->Label(), c.label) << c.frames << " frames";
    }
}

}  // namespace
