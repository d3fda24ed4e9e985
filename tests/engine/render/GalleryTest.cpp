// The gallery scene rendered headless: known widgets show their colours at their known places.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::Color;

// Straight-line distance over red, green and blue on a scale of 0 to 255, with alpha left out.
// Black to white gives about 442, so a limit of 12 asks for nearly the same colour.
float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)) * 255;
}

class GalleryTest : public Testing::WorldTest {
protected:
    // Loading, three steps and the one draw happen here. The ASSERT macros of gtest need a void
    // function, so the outcome is kept in loaded and device, which the test asserts before it
    // reads a pixel.
    GalleryTest() {
        Engine::Screen::Reset();
        loaded = W().LoadSceneNow("gallery");
        world.Step(3);
        device = Engine::RenderDevice::CreateOffscreen(720, 1280);
        if (device) Engine::SceneRenderer::Render(W(), *device);
    }
    // Pixel at design coordinates measured from the top-left.
    Color At(int x, int y) const { return device->PixelAt(x, y); }
    // Looks at every second pixel, with x1 and y1 left out, and stops at the first match. This
    // suits text, where no single pixel is sure to lie on a stroke.
    bool AnyNear(int x0, int y0, int x1, int y1, Color want, float tolerance) const {
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                if (Distance(At(x, y), want) < tolerance) return true;
        return false;
    }
    bool loaded = false;
    std::unique_ptr<Engine::RenderDevice> device;
};

TEST_F(GalleryTest, ShowsItsSpritesWidgetsTextAndOpenDropdown) {
    ASSERT_TRUE(loaded);
    ASSERT_NE(device, nullptr);
    const Color gold = Color::FromBytes(0xFF, 0xC8, 0x3D), ink = Color::FromBytes(0x2B, 0x22, 0x38);
    const Color grass = Color::FromBytes(0x7B, 0xC9, 0x6F);
    EXPECT_LT(Distance(At(120, 250), grass), 12) << "the slime";
    EXPECT_LT(Distance(At(300, 560), gold), 12) << "the button";
    EXPECT_LT(Distance(At(140, 680), gold), 12) << "the filled part of the bar";
    EXPECT_LT(Distance(At(340, 680), ink), 12) << "the empty part of the bar";
    EXPECT_TRUE(AnyNear(20, 372, 700, 472, Color::FromBytes(0xF2, 0x6B, 0x3A), 40)) << "ember colour tag";
    EXPECT_TRUE(AnyNear(20, 372, 700, 472, Color::FromBytes(0x53, 0xC7, 0xF0), 40)) << "diamond colour tag";
    ASSERT_NE(W().Find("UICanvas/Main/Dropdown/Dropdown List"), nullptr);
    const Color background = Color::FromBytes(0x5B, 0x4B, 0x8A);
    // Ink and the background are about 103 apart, so a pixel within 30 of ink is also well over 30
    // from the background.
    EXPECT_GT(Distance(At(363, 1100), background), 30) << "the open list covers the screen below the dropdown";
    EXPECT_LT(Distance(At(363, 1100), ink), 30);
}

}  // namespace
