#pragma once
/// GlyphAtlas: glyph bitmaps of one font at one pixel size, packed in rows on texture pages of one renderer.
/// The first page is small (most labels use a few dozen glyphs) and each further page doubles, up to
/// 1024 x 1024. Glyphs go straight into the page's texture: there is no second copy in a surface. Glyphs are
/// rendered white; the vertex colour tints them.
#include <map>
#include <memory>
#include <vector>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Surface SDL_Surface;

namespace Engine {

class Font;

class GlyphAtlas {
public:
    GlyphAtlas(SDL_Renderer* renderer, std::shared_ptr<Font> font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Entry {
        int page = -1;  ///< -1: nothing to draw (space, missing glyph)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    /// The glyph's place in the atlas, rendering it on first use.
    const Entry& Get(char32_t c);
    /// The page's texture, holding every glyph added so far.
    SDL_Texture* PageTexture(int page);
    int PageCount() const { return int(pages.size()); }
    /// Side of a square page in pixels (0 for no such page).
    int PageSize(int page) const;
    Font& GetFont() const { return *font; }

    static constexpr int FirstPageSize = 256;
    static constexpr int MaxPageSize = 1024;

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int size = 0;
        int x = 0, y = 0, rowHeight = 0;
    };
    bool AddPage(int w, int h);
    bool Place(int w, int h, int& page, int& x, int& y);
    SDL_Renderer* renderer;
    std::shared_ptr<Font> font;
    std::vector<Page> pages;
    std::map<char32_t, Entry> entries;
};

}  // namespace Engine
