// Loading sprites and atlases by resource path: sizes, pivots, borders, the shared cache and missing files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Sprite.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::Sprites;

// Loads gallery art through the Sprites cache and builds sprites straight from bytes, then checks
// what each one reports about itself. Cache hits are proved by comparing pointers, so equal
// content in two separate sprites would not pass. Failures are expected as a null sprite plus a
// line in the world's log, not as an exception.
class SpriteTest : public Testing::WorldTest {};

TEST_F(SpriteTest, SvgSpritesCarryTheirSizePivotAndBorderAndAreShared) {
    auto slime = Sprites::Load("Art/Gallery/slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->GetKind(), Engine::Sprite::Kind::Vector);
    EXPECT_EQ(slime->PixelSize(), (Engine::Vector2{160, 128}));
    // World size is the pixel size at 100 pixels to a unit: 160 x 128 becomes 1.6 x 1.28.
    EXPECT_EQ(slime->WorldSize(), (Engine::Vector2{1.6f, 1.28f}));
    EXPECT_EQ(slime->Pivot(), (Engine::Vector2{0.5f, 0}));  // feet, from data-pivot
    EXPECT_EQ(Sprites::Load("Art/Gallery/slime"), slime);
    auto gem = Sprites::Load("Art/Gallery/gem");
    EXPECT_EQ(gem->Pivot(), (Engine::Vector2{0.5f, 0.5f}));
    auto panel = Sprites::Load("Art/Gallery/panel");
    // This has to stop the test on failure, because the next line indexes into the border.
    ASSERT_TRUE(panel->HasBorder());  // from panel.meta.json
    EXPECT_FLOAT_EQ(panel->Border()[0], 32);
}

TEST_F(SpriteTest, AnAtlasIsAFolderKeyedByItsName) {
    // The trailing slash must not end up in the atlas name, which is the last folder of the path.
    auto atlas = Sprites::LoadAtlas("Art/Gallery/");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Gallery");
    EXPECT_NE(atlas->GetSprite("star"), nullptr);
    EXPECT_EQ(atlas->GetSprite("panel.meta"), nullptr);  // side files are not sprites
    EXPECT_EQ(atlas->GetSprite("nothing"), nullptr);
    EXPECT_EQ(atlas->GetSprite("star"), Sprites::Load("Art/Gallery/star"));
    EXPECT_EQ(Sprites::LoadAtlas("Art/NoSuchFolder"), nullptr);
}

TEST_F(SpriteTest, AMissingSpriteIsReportedOnceAndLoadsAsNothing) {
    // Starts from an empty cache, so the first load really looks for the file and the second shows
    // that the miss is remembered: two nulls but one log line.
    Sprites::ClearCache();
    EXPECT_EQ(Sprites::Load("Art/Gallery/ghost"), nullptr);
    EXPECT_EQ(Sprites::Load("Art/Gallery/ghost"), nullptr);
    EXPECT_EQ(world.Log().Count("Sprite not found: Art/Gallery/ghost"), 1);
}

TEST_F(SpriteTest, PngSizesComeFromTheHeaderAndBrokenBytesAreRefused) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<char> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The last argument leaves the stream open, because its position is read next to learn how
    // many bytes of the 65536-byte buffer the PNG takes up.
    ASSERT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
    const auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    auto bytes = std::make_shared<const std::string>(buffer.data(), size_t(size));
    auto png = Engine::Sprite::FromBytes("p", "test/p", Engine::Sprite::Kind::Bitmap, bytes);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->PixelSize(), (Engine::Vector2{37, 21}));
    EXPECT_EQ(Engine::Sprite::FromBytes("b", "test/b", Engine::Sprite::Kind::Bitmap,
                                        std::make_shared<const std::string>("not a png")),
              nullptr);
    // Well-formed markup is not enough for a vector sprite: with no width, height or viewBox there
    // is no size to give it.
    EXPECT_EQ(Engine::Sprite::FromBytes("v", "test/v", Engine::Sprite::Kind::Vector,
                                        std::make_shared<const std::string>("<svg></svg>")),
              nullptr);
    EXPECT_TRUE(world.Log().Contains("Sprite test/b: cannot read its size"));
}

}  // namespace
