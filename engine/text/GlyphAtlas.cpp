#include "engine/text/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/text/Font.h"

namespace Engine {

GlyphAtlas::GlyphAtlas(SDL_Renderer* r, std::shared_ptr<Font> f) : renderer(r), font(std::move(f)) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.surface) SDL_FreeSurface(p.surface);
    }
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > PageSize - 2 || h > PageSize - 2) return false;
    auto fits = [&](Page& p) {
        if (p.x + w + 1 > PageSize) {
            p.x = 0;
            p.y += p.rowHeight + 1;
            p.rowHeight = 0;
        }
        return p.y + h + 1 <= PageSize;
    };
    if (pages.empty() || !fits(pages.back())) {
        Page p;
        p.surface = SDL_CreateRGBSurfaceWithFormat(0, PageSize, PageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!p.surface) return false;
        SDL_FillRect(p.surface, nullptr, 0x00FFFFFF);
        pages.push_back(p);
    }
    Page& p = pages.back();
    page = int(pages.size()) - 1;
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
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font->Handle(), static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        if (rendered) {
            // The rendered line puts the pen at max(0, -minX) and the baseline at the ascent; cut the ink box out.
            SDL_Rect src{std::max(g.minX, 0), font->Ascent() - g.maxY, w, h};
            src.x = std::clamp(src.x, 0, rendered->w);
            src.y = std::clamp(src.y, 0, rendered->h);
            src.w = std::min(src.w, rendered->w - src.x);
            src.h = std::min(src.h, rendered->h - src.y);
            int page = 0, x = 0, y = 0;
            if (src.w > 0 && src.h > 0 && Place(src.w, src.h, page, x, y)) {
                SDL_Rect dst{x, y, src.w, src.h};
                SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(rendered, &src, pages[size_t(page)].surface, &dst);
                pages[size_t(page)].dirty = true;
                entry.page = page;
                entry.u0 = float(x) / PageSize;
                entry.v0 = float(y) / PageSize;
                entry.u1 = float(x + src.w) / PageSize;
                entry.v1 = float(y + src.h) / PageSize;
            }
            SDL_FreeSurface(rendered);
        }
    }
    return entries.emplace(c, entry).first->second;
}

SDL_Texture* GlyphAtlas::PageTexture(int index) {
    if (index < 0 || index >= int(pages.size())) return nullptr;
    Page& p = pages[size_t(index)];
    if (!p.texture) {
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
        if (!p.texture) return nullptr;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        p.dirty = true;
    }
    if (p.dirty) {
        SDL_UpdateTexture(p.texture, nullptr, p.surface->pixels, p.surface->pitch);
        p.dirty = false;
    }
    return p.texture;
}

}  // namespace Engine
