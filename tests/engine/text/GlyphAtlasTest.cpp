// Glyph atlases start on a small page, add doubling pages as glyphs arrive, and hold each glyph's pixels
// in the page texture where its entry says.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/render/RenderDevice.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::GlyphAtlas;

// gtest builds a new fixture object for each test, so the tests do not share a device. The first
// test needs this, because it expects an atlas that has no page yet.
class GlyphAtlasTest : public Testing::WorldTest {
protected:
    // The target only has to be larger than the 64 px glyph that the last test copies into its
    // corner.
    GlyphAtlasTest() : device(Engine::RenderDevice::CreateOffscreen(300, 300)) {}
    std::unique_ptr<Engine::RenderDevice> device;

    // The entry's rectangle in page pixels.
    static SDL_Rect PixelRect(const GlyphAtlas& atlas, const GlyphAtlas::Entry& e) {
        // Pages are square, so one size turns both u and v fractions back into pixels.
        const float size = float(atlas.PageSize(e.page));
        // Adding a half before the cast rounds to the nearest pixel: a product of 36.9999 gives
        // 37, where plain truncation would give 36.
        return {int(e.u0 * size + 0.5f), int(e.v0 * size + 0.5f), int((e.u1 - e.u0) * size + 0.5f),
                int((e.v1 - e.v0) * size + 0.5f)};
    }
};

TEST_F(GlyphAtlasTest, PagesStartSmallAndDoubleWithoutOverlappingGlyphs) {
    ASSERT_NE(device, nullptr);
    GlyphAtlas* atlas = device->Glyphs(Engine::Font::DefaultPath, 40, false);
    ASSERT_NE(atlas, nullptr);
    // Asking for an atlas makes no page; the first Get does.
    EXPECT_EQ(atlas->PageCount(), 0);
    atlas->Get(U'A');
    ASSERT_EQ(atlas->PageCount(), 1);
    EXPECT_EQ(atlas->PageSize(0), GlyphAtlas::FirstPageSize);

    // Enough CJK glyphs at 40 px to need several pages.
    std::map<char32_t, GlyphAtlas::Entry> placed;
    for (char32_t c = 0x4E00; c < 0x4E00 + 900; ++c) {
        // The entry is copied into the map, so the checks below do not depend on how long the
        // returned reference stays valid.
        const GlyphAtlas::Entry& e = atlas->Get(c);
        // A negative page means the glyph has no place in a texture, and PageSize could not be
        // asked about it.
        if (e.page >= 0) placed[c] = e;
    }
    // With three pages the loop below compares at least two neighbouring pairs.
    ASSERT_GE(atlas->PageCount(), 3);
    for (int p = 1; p < atlas->PageCount(); ++p)
        EXPECT_EQ(atlas->PageSize(p), std::min(atlas->PageSize(p - 1) * 2, GlyphAtlas::MaxPageSize)) << p;
    std::map<int, std::vector<SDL_Rect>> byPage;
    for (auto& [c, e] : placed) {
        const SDL_Rect r = PixelRect(*atlas, e);
        const int size = atlas->PageSize(e.page);
        // A glyph keeps one free pixel to its left and above it, but may reach right up to the far
        // edges of the page.
        EXPECT_TRUE(r.x >= 1 && r.y >= 1 && r.x + r.w <= size && r.y + r.h <= size) << int(c);
        // Rectangles that merely touch do not intersect for SDL, so neighbours may share an edge.
        for (const SDL_Rect& other : byPage[e.page]) ASSERT_FALSE(SDL_HasIntersection(&r, &other)) << int(c);
        byPage[e.page].push_back(r);
    }
}

TEST_F(GlyphAtlasTest, AGlyphLargerThanTheFirstPageGetsAPageItFits) {
    GlyphAtlas* atlas = device->Glyphs(Engine::Font::DefaultPath, 400, false);
    ASSERT_NE(atlas, nullptr);
    const GlyphAtlas::Entry& e = atlas->Get(U'W');
    ASSERT_GE(e.page, 0);
    EXPECT_GT(atlas->PageSize(e.page), GlyphAtlas::FirstPageSize);
    EXPECT_LE(atlas->PageSize(e.page), GlyphAtlas::MaxPageSize);
}

TEST_F(GlyphAtlasTest, TheTextureHoldsTheRenderedGlyphAtItsEntry) {
    auto font = Engine::Font::Get(Engine::Font::DefaultPath, 64, false);
    ASSERT_NE(font, nullptr);
    GlyphAtlas* atlas = device->Glyphs(Engine::Font::DefaultPath, 64, false);
    atlas->Get(U'x');  // something before it, so the glyph is not at the page's corner
    const char32_t c = U'\u6C34';
    const GlyphAtlas::Entry& e = atlas->Get(c);
    ASSERT_GE(e.page, 0);
    const SDL_Rect src = PixelRect(*atlas, e);

    SDL_Renderer* r = device->Renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_Texture* page = atlas->PageTexture(e.page);
    // Without blending the copy writes the texture's own alpha, and equal source and target sizes
    // with nearest sampling keep one texel per pixel.
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);
    const SDL_Rect dst{0, 0, src.w, src.h};
    SDL_RenderCopy(r, page, &src, &dst);
    // Both modes stay with the texture, so they are set for ordinary drawing before anything else
    // uses the page.
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font->Handle(), Uint32(c), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(rendered, nullptr);
    // In ARGB8888 the alpha is the top byte of each pixel, which is what the shift by 24 below
    // reads.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    const Engine::Font::Glyph& g = font->GetGlyph(c);
    // The rendered surface has empty space around the glyph that the entry's rectangle leaves out.
    // With an ascent of 56 and a maxY of 52, the comparison starts 4 rows down.
    const int ox = std::max(g.minX, 0), oy = font->Ascent() - g.maxY;
    int inked = 0, wrong = 0;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            // The pitch is the row length in bytes, padding included, so a quarter of it is the
            // row length in pixels.
            const Uint32 want = static_cast<const Uint32*>(argb->pixels)[(oy + y) * argb->pitch / 4 + ox + x];
            const Engine::Color got = device->PixelAt(x, y);
            const int alpha = int(got.a * 255 + 0.5f);
            if ((want >> 24) > 0) ++inked;
            if (std::abs(alpha - int(want >> 24)) > 1) ++wrong;
        }
    SDL_FreeSurface(argb);
    // At least a tenth of the rectangle must be inked, or two blank images would count as a match.
    EXPECT_GT(inked, src.w * src.h / 10);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
