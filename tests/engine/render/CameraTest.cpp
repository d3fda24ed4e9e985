// Camera conversions between screen pixels and world units, and the letterbox of the window.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::Camera;
using Engine::Letterbox;
using Engine::Vector2;
using Engine::Vector3;

// Screen keeps its size outside the world, so it is reset on both sides of a test; a size set by
// one would otherwise change the conversions in the next. The numbers below rely on the reset size
// being 720 x 1280.
class CameraTest : public Testing::WorldTest {
protected:
    CameraTest() { Engine::Screen::Reset(); }
    ~CameraTest() override { Engine::Screen::Reset(); }
    Camera* MakeCamera(Vector3 position) {
        auto* go = W().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWaysAtOneHundredPixelsPerUnit) {
    Camera* camera = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::Main(), camera);
    const Vector3 centre = camera->ScreenToWorldPoint({360, 640, 10});
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
    EXPECT_NEAR(centre.z, 0, 1e-5f);  // distance 10 in front of a camera at z -10
    // The screen's origin is the lower left and the view's centre is at (360, 640), so x is (0 -
    // 360) / 100 = -3.6 and y is (0 - 640) / 100 = -6.4.
    const Vector3 corner = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, -3.6f, 1e-5f);
    EXPECT_NEAR(corner.y, -6.4f, 1e-5f);
    for (Vector3 p : {Vector3{1.1f, -2.5f, 0}, Vector3{-3, 6, 0}}) {
        const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
}

TEST_F(CameraTest, MovingTheCameraShiftsEveryConversionAndASmallerScreenKeepsTheView) {
    Camera* camera = MakeCamera({0, 0, -10});
    const Vector3 before = camera->WorldToScreenPoint({1, 1, 0});
    camera->GetTransform()->SetPosition({0.5f, -0.25f, -10});  // a shake offset
    const Vector3 after = camera->WorldToScreenPoint({1, 1, 0});
    // A camera moved right by 0.5 shows the world 50 pixels further left, and one moved down by
    // 0.25 shows it 25 pixels higher.
    EXPECT_NEAR(after.x - before.x, -50, 1e-3f);
    EXPECT_NEAR(after.y - before.y, 25, 1e-3f);
    // The view stays 7.2 x 12.8 units, so the scale drops to 450 / 7.2 = 62.5 pixels per unit and
    // the view's corner lands on the new screen corner.
    Engine::Screen::SetSize(450, 800);
    const Vector3 small = camera->WorldToScreenPoint({0.5f + 3.6f, -0.25f + 6.4f, 0});  // the view's top-right
    EXPECT_NEAR(small.x, 450, 1e-3f);
    EXPECT_NEAR(small.y, 800, 1e-3f);
}

struct BoxCase {
    int outW, outH;
    int x, y, w, h;
};

TEST(LetterboxTest, FitsThePortraitDesignCentredWithBarsOnTheLongSide) {
    // The box keeps 9:16. For 1000 x 800 the height decides: 800 * 9 / 16 = 450 wide, leaving
    // (1000 - 450) / 2 = 275 on each side. For 1920 x 1080 the width comes to 607.5 and is
    // expected as 608, with x at 656.
    for (BoxCase c : {BoxCase{450, 800, 0, 0, 450, 800}, BoxCase{1000, 800, 275, 0, 450, 800},
                      BoxCase{450, 1000, 0, 100, 450, 800}, BoxCase{1440, 2560, 0, 0, 1440, 2560},
                      BoxCase{1920, 1080, 656, 0, 608, 1080}}) {
        const Letterbox box = Letterbox::Fit(c.outW, c.outH);
        EXPECT_EQ(box.x, c.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.y, c.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.width, c.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.height, c.h) << c.outW << "x" << c.outH;
    }
}

TEST(LetterboxTest, OutputPixelsMapToScreenPointsWithTheOriginAtTheLowerLeft) {
    const Letterbox box = Letterbox::Fit(1000, 800);  // bars of 275 left and right
    const Vector2 lowerLeft = box.OutputToScreen({275, 800});
    EXPECT_FLOAT_EQ(lowerLeft.x, 0);
    EXPECT_FLOAT_EQ(lowerLeft.y, 0);
    const Vector2 upperRight = box.OutputToScreen({725, 0});
    EXPECT_FLOAT_EQ(upperRight.x, 450);
    EXPECT_FLOAT_EQ(upperRight.y, 800);
    // Points in a bar are not clamped: 100 lies 175 pixels left of the box, so x comes out
    // negative.
    EXPECT_LT(box.OutputToScreen({100, 400}).x, 0);  // in the left bar
    const Vector2 round = box.ScreenToOutput(box.OutputToScreen({333, 222}));
    EXPECT_FLOAT_EQ(round.x, 333);
    EXPECT_FLOAT_EQ(round.y, 222);
}

}  // namespace
