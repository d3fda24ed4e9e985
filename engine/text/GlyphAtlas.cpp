/*
 * Renders glyphs on first use and packs them into texture pages, remembering where each one went.
 * Get measures the glyph through the font, renders it, cuts out its ink box, asks Place for a spot
 * and uploads the pixels there. Place fills the last page row by row and opens a new one when the
 * glyph does not fit. Pages are never resized or repacked, so texture coordinates handed out
 * earlier stay valid.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TtfApi.h"

namespace Engine {

GlyphAtlas::GlyphAtlas(SDL_Renderer* r, std::shared_ptr<Font> f) : renderer(r), font(std::move(f)) {}

GlyphAtlas::~GlyphAtlas() {
    // The textures belong to the renderer, so the atlas must be destroyed before it.
    for (Page& p : pages)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

int GlyphAtlas::PageSize(int page) const { return page >= 0 && page < int(pages.size()) ? pages[size_t(page)].size : 0; }

bool GlyphAtlas::AddPage(int w, int h) {
    // Sides go 256, 512, 1024 and then stay at 1024. A glyph too large for the next step skips
    // ahead: one 300 pixels wide on an empty atlas starts with a 512 page.
    int size = pages.empty() ? FirstPageSize : std::min(pages.back().size * 2, MaxPageSize);
    while (size < MaxPageSize && (w + 2 > size || h + 2 > size)) size *= 2;
    Page p;
    p.size = size;
    p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!p.texture) return false;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    // Transparent white around the glyphs, so linear filtering at their edges blends towards white, not black.
    const std::vector<Uint32> clear(size_t(size) * size_t(size), 0x00FFFFFF);
    SDL_UpdateTexture(p.texture, nullptr, clear.data(), size * 4);
    pages.push_back(p);
    return true;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // Two pixels are kept for the border, so a glyph over 1022 either way gets no place.
    if (w > MaxPageSize - 2 || h > MaxPageSize - 2) return false;
    // Besides testing, this moves the cursor to a new row when the current one is full. On a 256
    // page with x at 250, a glyph 10 wide needs 261 and wraps.
    auto fits = [&](Page& p) {
        if (w + 2 > p.size || h + 2 > p.size) return false;
        if (p.x + w + 1 > p.size) {
            p.x = 0;
            p.y += p.rowHeight + 1;
            p.rowHeight = 0;
        }
        return p.y + h + 1 <= p.size;
    };
    if ((pages.empty() || !fits(pages.back())) && !AddPage(w, h)) return false;
    Page& p = pages.back();
    page = int(pages.size()) - 1;
    // The one-pixel offset keeps neighbours out of each other's linear filtering. On a fresh page
    // a 10 x 12 glyph lands at (1, 1) and leaves x at 11, so the next one starts at 12.
    x = p.x + 1;
    y = p.y + 1;
    p.x += w + 1;
    p.rowHeight = std::max(p.rowHeight, h + 1);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(char32_t c) {
    if (auto it = entries.find(c); it != entries.end()) return it->second;
    Entry entry;
    const Font::Glyph& g = font->GetGlyph(c);
    const int w = g.maxX - g.minX, h = g.maxY - g.minY;
    if (g.provided && w > 0 && h > 0) {
        SDL_Surface* rendered = Ttf()->RenderGlyph32_Blended(font->Handle(), static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        // The upload copies raw pixels, so they must be in the page's format; a failed conversion
        // leaves null and the glyph stays blank.
        if (rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            rendered = converted;
        }
        if (rendered) {
            // The rendered line puts the pen at max(0, -minX) and the baseline at the ascent; cut the ink box out.
            SDL_Rect src{std::max(g.minX, 0), font->Ascent() - g.maxY, w, h};
            // Metrics and the rendered bitmap may disagree by some pixels; clamping keeps the copy
            // inside the surface.
            src.x = std::clamp(src.x, 0, rendered->w);
            src.y = std::clamp(src.y, 0, rendered->h);
            src.w = std::min(src.w, rendered->w - src.x);
            src.h = std::min(src.h, rendered->h - src.y);
            int page = 0, x = 0, y = 0;
            if (src.w > 0 && src.h > 0 && Place(src.w, src.h, page, x, y)) {
                const Page& p = pages[size_t(page)];
                const SDL_Rect dst{x, y, src.w, src.h};
                // Points at the first pixel of the ink box, 4 bytes per pixel; the surface's pitch
                // then steps over the rest of each row.
                const auto* pixels = static_cast<const Uint8*>(rendered->pixels) + src.y * rendered->pitch + src.x * 4;
                SDL_UpdateTexture(p.texture, &dst, pixels, rendered->pitch);
                entry.page = page;
                entry.u0 = float(x) / float(p.size);
                entry.v0 = float(y) / float(p.size);
                entry.u1 = float(x + src.w) / float(p.size);
                entry.v1 = float(y + src.h) / float(p.size);
            }
            SDL_FreeSurface(rendered);
        }
    }
    // Blank and failed glyphs are stored too, with page -1, so they are not rendered again on
    // every request.
    return entries.emplace(c, entry).first->second;
}

SDL_Texture* GlyphAtlas::PageTexture(int index) {
    if (index < 0 || index >= int(pages.size())) return nullptr;
    return pages[size_t(index)].texture;
}

}  // namespace Engine
