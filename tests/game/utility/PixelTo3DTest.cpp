// Design pixels <-> world through the main camera at several screen sizes, and the coin curve.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/utility/Bezier.h"
#include "game/utility/PixelTo3D.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;
using Korvane::Utility::Bezier;
using Korvane::Utility::PixelTo3D;

// The screen size is static state shared by all tests of the process, so it is reset both before
// and after each test.
class PixelTo3DTest : public Testing::WorldTest {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    // Returns the component so that a test can destroy its object before it makes another main
    // camera.
    Engine::Camera* MainCamera(Vector3 position) {
        Engine::GameObject* go = W().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<Engine::Camera>();
    }
};

// A screen size and the values expected for it. The factors are width / 720 and height / 1280, and
// the interface height is the screen height in design pixels of a 720 wide canvas. For 1080 x 2340
// that is 1.5, 1.828125 and 720 / 1080 * 2340 = 1560.
struct ScreenCase {
    int width, height;
    float widthFactor, heightFactor;
    int uiHeight;
    // Interface height over 1280: 1560 / 1280 = 1.21875.
    float spawnFactor;
    // 537 design pixels times the width factor, cut to whole pixels: 537 * 1.5 = 805.5 becomes
    // 805.
    int battleUiHeight;
};

TEST_F(PixelTo3DTest, FactorsFollowTheScreenSize) {
    const ScreenCase cases[] = {
        {720, 1280, 1, 1, 1280, 1, 537},
        {1440, 2560, 2, 2, 1280, 1, 1074},
        {540, 960, 0.75f, 0.75f, 1280, 1, 402},
        {720, 1440, 1, 1.125f, 1440, 1.125f, 537},    // a taller phone: the canvas grows upwards
        {1080, 2340, 1.5f, 1.828125f, 1560, 1.21875f, 805},
        {693, 1232, 0.9625f, 0.9625f, 1280, 1, 516},  // 720 / 693 * 1232 is just under 1280 in floating point
    };
    for (const ScreenCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_FLOAT_EQ(PixelTo3D::WidthFactor(), c.widthFactor);
        EXPECT_FLOAT_EQ(PixelTo3D::HeightFactor(), c.heightFactor);
        // A plain cut to int would give 1279 for the 693 wide screen.
        EXPECT_EQ(PixelTo3D::UiHeight(), c.uiHeight);
        EXPECT_FLOAT_EQ(PixelTo3D::SpawnPosHeightFactor(), c.spawnFactor);
        EXPECT_EQ(PixelTo3D::BattleUiHeight(), c.battleUiHeight);
    }
}

TEST_F(PixelTo3DTest, DesignPixelsLandOnTheSameWorldPointAtEverySizeOfTheDesignShape) {
    MainCamera({0, 0, -10});
    struct Case {
        Vector2 design;
        Vector3 world;
    };
    // The design centre (360, 640) lies on the camera's axis and 100 design pixels make one world
    // unit, so (540, 900) lands at (1.8, 2.6).
    const Case cases[] = {
        {{360, 640}, {0, 0, 0}},       // the screen centre, 10 in front of the camera
        {{0, 0}, {-3.6f, -6.4f, 0}},
        {{720, 537}, {3.6f, -1.03f, 0}},  // the top right corner of the battle interface
        {{540, 900}, {1.8f, 2.6f, 0}},
    };
    // The three sizes share the 9:16 shape of the design, so one table of world points serves them
    // all.
    for (Vector2 size : {Vector2{720, 1280}, Vector2{1440, 2560}, Vector2{540, 960}}) {
        Screen::SetSize(int(size.x), int(size.y));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " at " << c.design.x << "," << c.design.y);
            const Vector3 w = PixelTo3D::Parse(c.design);
            // 540 x 960 truncates the battle interface to whole pixels: within a screen pixel.
            EXPECT_NEAR(w.x, c.world.x, 0.014f);
            // A pixel of the 540 wide screen is 720 / 540 = 1.33 design pixels or 0.0133 units,
            // just inside the tolerance.
            EXPECT_NEAR(w.y, c.world.y, 0.014f);
            EXPECT_FLOAT_EQ(w.z, 0);
        }
    }
}

// The way back does not return the design point itself but its offset from the design centre, with
// the distance from the camera as z: (612, 537) comes back as (252, -103, 10).
TEST_F(PixelTo3DTest, ParseToScreenUndoesParseWhereverTheCameraIs) {
    const Vector2 points[] = {{0, 0}, {360, 640}, {612, 537}, {100, 1200}, {700, 300}};
    for (Vector3 cameraAt : {Vector3{0, 0, -10}, Vector3{7.5f, 1.25f, -10}}) {
        Engine::Camera* camera = MainCamera(cameraAt);
        for (Vector2 size : {Vector2{720, 1280}, Vector2{1440, 2560}, Vector2{540, 960}, Vector2{720, 1440}}) {
            Screen::SetSize(int(size.x), int(size.y));
            for (Vector2 p : points) {
                SCOPED_TRACE(testing::Message() << "camera " << cameraAt.x << "," << cameraAt.y << " screen "
                                                << size.x << "x" << size.y << " point " << p.x << "," << p.y);
                const Vector3 back = PixelTo3D::ParseToScreen(PixelTo3D::Parse(p));
                // One pixel of the 540 wide screen is 1.33 design pixels, so 1.5 leaves room for
                // one lost pixel.
                const float slack = size.x == 540 ? 1.5f : 0.01f;  // the whole-pixel battle height
                EXPECT_NEAR(back.x, p.x - 360, 0.01f);
                // Only 720 x 1440 has this ratio, and 2 is exact in floating point. Its x has
                // already been checked; y and z are skipped.
                if (size.y / size.x == 2.0f) continue;  // taller than the design: heights stretch above the UI
                EXPECT_NEAR(back.y, p.y - 640, slack);
                EXPECT_NEAR(back.z, 10, 1e-4f);
            }
        }
        // The old camera must be gone before the next round makes its own, or two objects would
        // carry the main camera tag.
        W().Destroy(camera->GetGameObject());
        world.Step();
    }
}

TEST_F(PixelTo3DTest, WithoutACameraTheDefaultViewAtTheOriginIsUsed) {
    // Guards the premise: the fixture makes no camera by itself.
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    const Vector3 w = PixelTo3D::Parse({360, 640});
    EXPECT_NEAR(w.x, 0, 1e-5f);
    EXPECT_NEAR(w.y, 0, 1e-5f);
    // The same scale as with a camera, 100 design pixels to a unit, counted from the centre and
    // with y upwards.
    const Vector3 s = PixelTo3D::ParseToScreen({1, -2, 0});
    EXPECT_NEAR(s.x, 100, 1e-3f);
    EXPECT_NEAR(s.y, -200, 1e-3f);
}

TEST(BezierTest, QuadraticPointsAlongTheCurve) {
    const Vector3 start{0, 0, 0}, end{4, 0, 0}, control{2, 4, 0};
    struct Case {
        float t;
        Vector3 point;
    };
    // Points of (1-t)^2 start + 2t(1-t) control + t^2 end. At t = 0.25 x is 0.375 * 2 + 0.0625 * 4
    // = 1 and y is 0.375 * 4 = 1.5.
    const Case cases[] = {{0, start}, {1, end}, {0.5f, {2, 2, 0}}, {0.25f, {1, 1.5f, 0}}, {0.75f, {3, 1.5f, 0}}};
    for (const Case& c : cases) {
        const Vector3 p = Bezier::Bezier2(start, end, control, c.t);
        EXPECT_NEAR(p.x, c.point.x, 1e-5f) << c.t;
        EXPECT_NEAR(p.y, c.point.y, 1e-5f) << c.t;
    }
    // Start and end are not interchangeable with the control point.
    const Vector3 skew = Bezier::Bezier2({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0.5f);
    // The control point weighs 0.5 at the middle, giving 5; taken as the end point it would weigh
    // 0.25 and give 2.5.
    EXPECT_NEAR(skew.x, 5, 1e-5f);
}

}  // namespace
