/*
 * Opens font faces through SDL_ttf and shares them, together with their measured glyphs. A request
 * first turns the resource path into a native file, then looks up file, size and weight in a
 * process-wide cache, and opens the face only when both steps leave nothing to reuse. The caches
 * have no lock, so requests must not overlap on different threads.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/TtfApi.h"

namespace Engine {

namespace {
using Key = std::tuple<std::string, int, bool>;
std::map<Key, std::shared_ptr<Font>>& Cache() {
    static std::map<Key, std::shared_ptr<Font>> cache;
    return cache;
}

// Where a font resource was found, per assets root: text layout asks on every pass, and the search touches the disk.
std::map<std::pair<std::string, std::string>, std::string>& Resolved() {
    static std::map<std::pair<std::string, std::string>, std::string> resolved;
    return resolved;
}

// The static runs its initialiser once, so a failed start is logged once and not tried again.
bool EnsureTtf() {
    static const bool ok = [] {
        const TtfApi* ttf = Ttf();
        if (!ttf) return false;
        if (ttf->WasInit() > 0 || ttf->Init() == 0) return true;
        Log::Error(std::string("Cannot start SDL_ttf: ") + SDL_GetError());
        return false;
    }();
    return ok;
}
}  // namespace

Font::Font(TTF_Font* f, std::string path, int size, bool b)
    : font(f), file(std::move(path)), pixelSize(size), bold(b) {
    ascent = Ttf()->FontAscent(font);
    descent = Ttf()->FontDescent(font);
    lineSkip = Ttf()->FontLineSkip(font);
}

Font::~Font() {
    // Once SDL_ttf has been shut down a face may no longer be closed, and a font held by the
    // static cache can live that long.
    if (font && Ttf()->WasInit()) Ttf()->CloseFont(font);
}

std::shared_ptr<Font> Font::Get(const std::string& resourcePath, int pixelSize, bool bold) {
    if (!World::HasCurrent() || !EnsureTtf()) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const Resources& resources = World::Current().GetResources();
    const std::string path = resourcePath.empty() ? DefaultPath : resourcePath;
    std::string native;
    const auto where = std::make_pair(resources.Files().Root(), path);
    if (auto it = Resolved().find(where); it != Resolved().end()) {
        native = it->second;
    } else {
        const std::string relative = resources.FindFile(path, {".ttc", ".ttf", ".otf"});
        // Only a hit is remembered; a missing font is searched for again at the next request.
        if (!relative.empty()) native = Resolved().emplace(where, resources.Files().NativePath(relative)).first->second;
    }
    // The key holds the native file, not the resource path, so the same path under two asset roots
    // does not mix up two faces.
    const Key key{native, pixelSize, bold};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    static std::set<std::string> reported;
    if (native.empty()) {
        // The set keeps a font that is requested on every layout pass from filling the log.
        if (reported.insert(path).second) Log::Error("Font not found: " + path);
        return nullptr;
    }
    TTF_Font* f = Ttf()->OpenFontIndex(native.c_str(), pixelSize, 0);
    if (!f) {
        if (reported.insert(path).second) Log::Error("Cannot open font " + path + ": " + SDL_GetError());
        return nullptr;
    }
    if (bold) Ttf()->SetFontStyle(f, TTF_STYLE_BOLD);
    Ttf()->SetFontHinting(f, TTF_HINTING_LIGHT);
    auto font = std::shared_ptr<Font>(new Font(f, native, pixelSize, bold));
    cache[key] = font;
    return font;
}

void Font::ClearCache() {
    // This drops the cache's own references; a font still held elsewhere lives on, and the next
    // Get opens a new one.
    Cache().clear();
    Resolved().clear();
}

const Font::Glyph& Font::GetGlyph(char32_t c) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    g.provided = Ttf()->GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    // When the metrics fail, the glyph gets an empty box and half the pixel size as advance, 12 at
    // size 24, so the text keeps its spacing. The reset also clears provided.
    if (Ttf()->GlyphMetrics32(font, static_cast<Uint32>(c), &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0) {
        g = Glyph{};
        g.advance = pixelSize / 2;
    }
    // Map nodes do not move on insertion, so references returned earlier stay valid.
    return glyphs.emplace(c, g).first->second;
}

int Font::Kerning(char32_t previous, char32_t next) const {
    return Ttf()->GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous), static_cast<Uint32>(next));
}

}  // namespace Engine
