// Drawing into the offscreen software renderer: sprite order, tint, visibility, the raster cache, and UI
// fills, fades and masks, checked by pixel.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRuntime.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Color;
using Engine::Vector2;

// A plain vector square; the default 100 pixels make one world unit. The name and id stay the same
// for every fill, and tests draw several colours in one frame, so a texture looked up by that id
// alone would give wrong colours.
Engine::SpritePtr Square(const char* fill, int size = 100) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
                            std::to_string(size) + "\"><rect width=\"" + std::to_string(size) + "\" height=\"" +
                            std::to_string(size) + "\" fill=\"" + fill + "\"/></svg>";
    return Engine::Sprite::FromBytes("square", "test/square", Engine::Sprite::Kind::Vector,
                                     std::make_shared<const std::string>(svg));
}

::testing::AssertionResult Near(Color got, Color want, float tolerance = 0.06f) {
    // Each channel is compared on its own and alpha is ignored. The default tolerance of 0.06 is
    // about 15 of 255 levels, which leaves room for blending and rounding.
    if (std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
        std::fabs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

// Gives each test an offscreen output of the design size and a main camera with a black
// background, so a pixel nothing drew on reads as black. The usual path is to place sprites or
// images, call Render, and probe pixels by world or design position.
class RenderTest : public Testing::UiTest {
protected:
    RenderTest() {
        device = Engine::RenderDevice::CreateOffscreen(720, 1280);
        auto* cam = W().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Color::Black());
    }
    Engine::SpriteRenderer* AddSprite(const char* name, const char* fill, float x, float y, int order) {
        auto* go = W().CreateGameObject(name);
        go->GetTransform()->SetPosition({x, y, 0});
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite(Square(fill));
        sr->SetSortingOrder(order);
        return sr;
    }
    // Takes the middle of the pixel, since a converted point can fall on a pixel's edge: world (0,
    // 0) becomes (360, 640) and is read at (360.5, 640.5).
    Color WorldPixel(float x, float y) {
        return device->ScreenPixel(Vector2(camera->WorldToScreenPoint({x, y, 0})) + Vector2{0.5f, 0.5f});
    }
    // The y offset is negative because yFromTop grows downwards and screen y upwards; the middle
    // of that pixel lies half a pixel lower.
    Color DesignPixel(float x, float yFromTop) { return device->ScreenPixel(Design(x, yFromTop) + Vector2{0.5f, -0.5f}); }
    void Render() {
        W().Step();
        Engine::SceneRenderer::Render(W(), *device);
    }
    std::unique_ptr<Engine::RenderDevice> device;
    Engine::Camera* camera = nullptr;
};

TEST_F(RenderTest, SpritesDrawBySortingOrderThenHierarchyOrder) {
    ASSERT_NE(device, nullptr);
    // Along x, red covers -0.5 to 0.5, blue -0.2 to 0.8 and green -0.8 to 0.2. So 0.4 is shared by
    // red and blue, 0.7 is blue alone, and all three meet at 0.
    AddSprite("Red", "#FF0000", 0, 0, 5);
    AddSprite("Blue", "#0000FF", 0.3f, 0, 1);     // lower order, later: still below red
    AddSprite("Green", "#00FF00", -0.3f, 0, 5);   // same order as red, later: above it
    Render();
    EXPECT_TRUE(Near(WorldPixel(0.4f, 0), Color::Red()));
    EXPECT_TRUE(Near(WorldPixel(0.7f, 0), {0, 0, 1}));
    EXPECT_TRUE(Near(WorldPixel(0.0f, 0), {0, 1, 0}));
    EXPECT_TRUE(Near(WorldPixel(0, 2), Color::Black()));
}

TEST_F(RenderTest, TintAlphaAndVisibilitySwitches) {
    auto* tinted = AddSprite("Tinted", "#FFFFFF", -1, 0, 0);
    tinted->SetColor({1, 0, 0, 0.5f});
    auto* disabled = AddSprite("Off", "#FFFFFF", 1, 0, 0);
    disabled->SetEnabled(false);
    auto* inactive = AddSprite("Hidden", "#FFFFFF", 0, 2, 0);
    inactive->GetGameObject()->SetActive(false);
    auto* sized = AddSprite("Wide", "#00FF00", 0, -2, 0);
    // Centred on (0, -2), it reaches 1.5 to each side but only 0.25 up and down, so x 1.4 is
    // inside and y -2.4 outside.
    sized->SetSize({3, 0.5f});  // world units: 300 x 50 pixels
    Render();
    EXPECT_TRUE(Near(WorldPixel(-1, 0), {0.5f, 0, 0}));
    EXPECT_TRUE(Near(WorldPixel(1, 0), Color::Black()));
    EXPECT_TRUE(Near(WorldPixel(0, 2), Color::Black()));
    EXPECT_TRUE(Near(WorldPixel(1.4f, -2), {0, 1, 0}));
    EXPECT_TRUE(Near(WorldPixel(0, -2.4f), Color::Black()));
}

TEST_F(RenderTest, FlipsAndRotationsTurnTheSpriteNotJustItsBox) {
    // Left half red, right half blue.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                            "<rect width=\"50\" height=\"100\" fill=\"#FF0000\"/><rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000FF\"/></svg>";
    auto halves = Engine::Sprite::FromBytes("halves", "test/halves", Engine::Sprite::Kind::Vector,
                                            std::make_shared<const std::string>(svg));
    // The black square is replaced at once by the two-coloured one. Each sprite is one unit wide,
    // so probes 0.25 from its centre land in the middle of a half.
    auto* plain = AddSprite("Plain", "#000000", -2, 3, 0);
    plain->SetSprite(halves);
    auto* flipped = AddSprite("Flipped", "#000000", 0, 3, 0);
    flipped->SetSprite(halves);
    flipped->SetFlipX(true);
    auto* turned = AddSprite("Turned", "#000000", 2, 3, 0);
    turned->SetSprite(halves);
    turned->GetTransform()->SetLocalRotation(90);  // counter-clockwise: the left half goes to the bottom
    Render();
    EXPECT_TRUE(Near(WorldPixel(-2.25f, 3), Color::Red()));
    EXPECT_TRUE(Near(WorldPixel(-1.75f, 3), {0, 0, 1}));
    EXPECT_TRUE(Near(WorldPixel(-0.25f, 3), {0, 0, 1}));
    EXPECT_TRUE(Near(WorldPixel(0.25f, 3), Color::Red()));
    EXPECT_TRUE(Near(WorldPixel(2, 2.75f), Color::Red()));
    EXPECT_TRUE(Near(WorldPixel(2, 3.25f), {0, 0, 1}));
}

TEST_F(RenderTest, PngSpritesDrawAtTheirNativeSize) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 50, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    // Opaque orange in ARGB: red 255, green 128, blue 0, which the checks read as (1, 0.5, 0).
    SDL_FillRect(surface, nullptr, 0xFFFF8000);
    // The memory stream cannot grow, so the buffer must hold the whole PNG. 65536 bytes is ample
    // for 50 x 20 pixels, which take 4000 bytes even before compression.
    std::vector<char> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The last argument, 0, keeps the stream open after saving, so that SDL_RWtell can then give
    // the PNG's length.
    ASSERT_EQ(IMG_SavePNG_RW(surface, rw, 0), 0);
    const auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    auto png = Engine::Sprite::FromBytes("orange", "test/orange", Engine::Sprite::Kind::Bitmap,
                                         std::make_shared<const std::string>(buffer.data(), size_t(size)));
    ASSERT_NE(png, nullptr);
    auto* sr = AddSprite("Orange", "#000000", 0, 0, 0);
    sr->SetSprite(png);
    Render();
    const Color orange{1, 0.5f, 0};
    EXPECT_TRUE(Near(WorldPixel(0.2f, 0.05f), orange));
    EXPECT_TRUE(Near(WorldPixel(0.3f, 0), Color::Black()));   // 50 px wide: half a unit
    EXPECT_TRUE(Near(WorldPixel(0, 0.15f), Color::Black()));  // 20 px tall
}

TEST_F(RenderTest, ASpriteThatCannotBeDecodedShowsAsAMagentaBox) {
    // A PNG whose header reads 100 x 100 but whose image data is missing.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x64\0\0\0\x64\x08\x06\0\0\0", 29);
    // The length is passed because the bytes are zeros; as a plain C string this would add
    // nothing.
    png += std::string("\0\0\0\0", 4);
    auto broken = Engine::Sprite::FromBytes("broken", "test/broken", Engine::Sprite::Kind::Bitmap,
                                            std::make_shared<const std::string>(png));
    ASSERT_NE(broken, nullptr);
    auto* sr = AddSprite("Broken", "#000000", 0, 0, 0);
    sr->SetSprite(broken);
    Render();
    EXPECT_TRUE(Near(WorldPixel(0, 0), {1, 0, 1}));
    EXPECT_TRUE(world.Log().ContainsSubstring("Cannot decode sprite test/broken"));
}

TEST_F(RenderTest, VectorSpritesRasteriseInSizeStepsSoSmallChangesReuseTheTexture) {
    auto sprite = Square("#FF0000", 64);
    int w1, h1, w2, h2, w3, h3;
    // The raster is at least as large as the drawn size, and 100 and 103 fall in the same step, so
    // they share one size.
    Engine::RenderDevice::RasterSize(*sprite, 100, 100, w1, h1);
    Engine::RenderDevice::RasterSize(*sprite, 103, 103, w2, h2);
    Engine::RenderDevice::RasterSize(*sprite, 200, 200, w3, h3);
    EXPECT_GE(w1, 100);
    EXPECT_LT(w1, 110);
    EXPECT_EQ(w1, w2);
    EXPECT_GE(w3, 200);
    ASSERT_NE(device->SpriteTexture(*sprite, 100, 100), nullptr);
    // Counted after the first texture exists: 103 must reuse it and leave the count alone, while
    // 200 needs one more.
    const size_t cached = device->CachedTextureCount();
    device->SpriteTexture(*sprite, 103, 103);
    EXPECT_EQ(device->CachedTextureCount(), cached);
    device->SpriteTexture(*sprite, 200, 200);
    EXPECT_EQ(device->CachedTextureCount(), cached + 1);
    // Drawn squashed (a gauge at 30 %), the raster keeps the sprite's aspect at the height it is drawn.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"118\" height=\"12\"><rect width=\"118\" height=\"12\" fill=\"#00FF00\"/></svg>";
    auto bar = Engine::Sprite::FromBytes("bar", "test/bar", Engine::Sprite::Kind::Vector, std::make_shared<const std::string>(svg));
    // The height needs a scale of 12 / 12 = 1 and the width only 35 / 118, about 0.3. The larger
    // scale is expected for both, so the raster is still at least 118 wide.
    Engine::RenderDevice::RasterSize(*bar, 35, 12, w1, h1);
    EXPECT_GE(h1, 12);
    EXPECT_GE(w1, 118);
    EXPECT_LT(w1, 130);
}

TEST_F(RenderTest, FilledImagesFadesAndMasks) {
    auto* bar = AddImage("Bar", 100, 100, 400, 40)->GetGameObject()->GetComponent<Engine::Image>();
    bar->SetColor(Color::Red());
    bar->SetType(Engine::Image::Type::Filled);
    // A quarter of 400 is 100 pixels, filled from x 100 to 200: 150 is red and 300 is empty.
    bar->SetFillAmount(0.25f);
    auto* faded = AddImage("Faded", 100, 200, 100, 100);
    faded->GetGameObject()->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    auto* mask = AddRect("Mask", 100, 400, 100, 100);
    mask->GetGameObject()->AddComponent<Engine::RectMask2D>();
    // Placed relative to the mask, the image runs from x 100 to 400, but the mask ends at 200, so
    // 250 stays black.
    AddImage("Inside", 0, 0, 300, 100, mask)->GetGameObject()->GetComponent<Engine::Image>()->SetColor({0, 0, 1});
    Render();
    EXPECT_TRUE(Near(DesignPixel(150, 120), Color::Red()));
    EXPECT_TRUE(Near(DesignPixel(300, 120), Color::Black()));
    EXPECT_TRUE(Near(DesignPixel(150, 250), Color::Black()));
    EXPECT_TRUE(Near(DesignPixel(150, 450), {0, 0, 1}));
    EXPECT_TRUE(Near(DesignPixel(250, 450), Color::Black()));  // the image goes on, the mask cuts it
}

TEST_F(RenderTest, RadialFillsSweepFromTheirOriginAndReachIntoTheCorners) {
    auto* image = AddImage("Clock", 200, 200, 200, 200)->GetGameObject()->GetComponent<Engine::Image>();
    image->SetColor(Color::Red());
    image->SetType(Engine::Image::Type::Filled);
    image->SetFillMethod(Engine::Image::FillMethod::Radial360);
    image->SetFillOrigin(2);  // from the top
    // 0.625 of 360 is 225 degrees. Seen from the centre (300, 300), the probe at (210, 320) lies
    // about 257 degrees clockwise from the top, so it is past the end, while (320, 395) at about
    // 168 is covered.
    image->SetFillAmount(0.625f);  // clockwise from the top: the whole right side, then the bottom to the lower-left corner
    Render();
    EXPECT_TRUE(Near(DesignPixel(395, 205), Color::Red())) << "upper-right corner";
    EXPECT_TRUE(Near(DesignPixel(395, 395), Color::Red())) << "lower-right corner";
    EXPECT_TRUE(Near(DesignPixel(320, 395), Color::Red())) << "bottom, right of the centre";
    EXPECT_TRUE(Near(DesignPixel(210, 320), Color::Black())) << "past the end of the sweep";
    EXPECT_TRUE(Near(DesignPixel(205, 205), Color::Black())) << "upper-left corner";
}

TEST_F(RenderTest, TextDrawsItsGlyphsInItsColourAndTagColours) {
    auto* label = AddRect("Label", 0, 600, 720, 120)->GetGameObject()->AddComponent<Engine::Text>();
    label->SetFontSize(96);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor({0, 1, 0});
    // The same character twice, centred in 720 pixels, so one glyph falls on each side of x = 360
    // and only the tag makes them differ in colour.
    label->SetText("国<color=#FF0000>国</color>");
    Render();
    int green = 0, red = 0;
    for (int x = 0; x < 720; x += 2)
        for (int y = 600; y < 720; y += 2) {
            const Color c = DesignPixel(float(x), float(y));
            if (Near(c, {0, 1, 0}, 0.1f)) ++green;
            // Red counts towards red only right of x = 360. Elsewhere the conditional takes 1000
            // from green and then adds 1, so a red pixel in the first glyph costs green 999 and
            // pulls it towards failing its check.
            if (Near(c, Color::Red(), 0.1f)) (x > 360 ? red : green -= 1000) += 1;
        }
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
}

TEST_F(RenderTest, AWideOutputGetsBlackBarsAndTheGameInTheMiddle) {
    auto wide = Engine::RenderDevice::CreateOffscreen(1000, 800);
    // Blue instead of the fixture's black, or the bars could not be told from the game.
    camera->SetBackgroundColor({0, 0, 1});
    W().Step();
    Engine::SceneRenderer::Render(W(), *wide);
    // Nothing in the test sets the screen size; the draw into this output does it. 800 * 9 / 16 is
    // 450, which leaves bars of 275.
    EXPECT_EQ(Engine::Screen::Width(), 450);
    EXPECT_EQ(Engine::Screen::Height(), 800);
    EXPECT_TRUE(Near(wide->PixelAt(100, 400), Color::Black()));
    EXPECT_TRUE(Near(wide->PixelAt(500, 400), {0, 0, 1}));
    EXPECT_TRUE(Near(wide->PixelAt(900, 400), Color::Black()));
}

}  // namespace

namespace {

TEST_F(RenderTest, ACanvasBehindTheWorldDrawsUnderItsSpritesAndStillTakesThePointer) {
    // A background on its own canvas behind the world, a sprite in front of it, and the usual canvas on top.
    auto* back = W().CreateGameObject("Background", nullptr, true);
    auto* backCanvas = back->AddComponent<Engine::Canvas>();
    back->AddComponent<Engine::CanvasScaler>();
    backCanvas->SetBehindWorld(true);
    backCanvas->SetSortingOrder(50);  // behind the world whatever its order
    auto* sky = AddImage("Sky", 0, 0, 720, 1280, back->GetTransform());
    sky->GetGameObject()->GetComponent<Engine::Image>()->SetColor({0, 0, 1});
    AddSprite("Actor", "#FF0000", 0, 0, 0);
    auto* badge = AddImage("Badge", 0, 0, 100, 100);
    badge->GetGameObject()->GetComponent<Engine::Image>()->SetColor({0, 1, 0});
    Render();
    EXPECT_TRUE(Near(WorldPixel(0, 0), Color::Red())) << "the sprite stands in front of the background";
    // World (3, 3) is away from the one-unit actor and from the badge in the top-left corner, so
    // only the sky is there.
    EXPECT_TRUE(Near(WorldPixel(3, 3), {0, 0, 1})) << "the background fills the rest";
    EXPECT_TRUE(Near(DesignPixel(50, 50), {0, 1, 0})) << "the front canvas is above both";
    auto* runtime = Engine::UIRuntime::Find(W());
    ASSERT_NE(runtime, nullptr);
    // This point lies in both the badge and the sky, so the hit depends on the order of the
    // canvases; (400, 900) lies in the sky alone.
    EXPECT_EQ(runtime->Raycast(Design(50, 50)), badge->GetGameObject()) << "front canvases are hit first";
    EXPECT_EQ(runtime->Raycast(Design(400, 900)), sky->GetGameObject());
}

}  // namespace
