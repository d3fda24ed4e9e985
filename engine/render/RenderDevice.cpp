/*
 * Owns an SDL renderer, for a window or an offscreen surface, and the textures drawn with it. A
 * sprite request goes from SpriteTexture, which settles the raster size, to RasterTexture, which
 * answers from the cache or decodes and stores. Glyph atlases are cached apart, by font path, size
 * and boldness. UpdateScreen fits the letterbox to the output and publishes the resulting size
 * through Screen, so it has to run again when the output changes size. Textures and atlases belong
 * to the device and end with it at the latest.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/ImageApi.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace Engine {

namespace {
constexpr size_t maxCachedTextures = 768;

// Shared by all devices in the process, so a sprite that fails in several sizes or devices is
// warned about once.
std::set<uint64_t>& ReportedSprites() {
    static std::set<uint64_t> reported;
    return reported;
}
}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice());
    // Sizes below 1 are raised to 1. The software renderer draws into this surface but does not
    // free it, so the device keeps it and frees it after the renderer; an early return below does
    // the same through the destructor.
    device->target = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device->target) {
        Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    device->renderer = SDL_CreateSoftwareRenderer(device->target);
    if (!device->renderer) {
        Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    device->UpdateScreen();
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool vsync, WindowRenderer choice) {
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice());
    const WindowRenderer chosen = ResolveWindowRenderer(choice, ReadRendererFacts(window));
    auto makeSoftware = [&] {
        // The window surface is presented as it is: SDL would otherwise copy it through a GL texture of its
        // own, which loads the very driver the software renderer was chosen to avoid. An environment setting
        // of the hint still wins.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    auto makeAccelerated = [&] {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        return SDL_CreateRenderer(window, -1, flags);
    };
    // Either kind falls back to the other, so the renderer made may differ from chosen; vsync is
    // requested for accelerated ones alone.
    if (chosen == WindowRenderer::Software) {
        device->renderer = makeSoftware();
        if (!device->renderer) device->renderer = makeAccelerated();
    } else {
        device->renderer = makeAccelerated();
        if (!device->renderer) device->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device->renderer, &info);
    Log::Debug(std::string("Window renderer: ") + (info.name ? info.name : "?") + " (asked " + WindowRendererName(choice) +
               ", chose " + WindowRendererName(chosen) + ")");
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    device->UpdateScreen();
    return device;
}

bool RenderDevice::HasVsync() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // SDL's software renderer reports vsync for a window too, but copying its surface to the window never
    // waits for the display.
    return (info.flags & SDL_RENDERER_SOFTWARE) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool RenderDevice::IsSoftware() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RenderDevice::~RenderDevice() {
    // Order matters: atlases and textures were made with the renderer, and an offscreen renderer
    // draws into target, so each goes before what it depends on.
    atlases.clear();
    for (auto& [key, t] : textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (white) SDL_DestroyTexture(white);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

int RenderDevice::OutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int RenderDevice::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void RenderDevice::UpdateScreen() {
    letterbox = Letterbox::Fit(OutputWidth(), OutputHeight());
    Screen::SetSize(letterbox.width, letterbox.height);
}

void RenderDevice::RasterSize(const Sprite& sprite, float drawWidth, float drawHeight, int& w, int& h) {
    const Vector2 native = sprite.PixelSize();
    const float longest = std::max({native.x, native.y, 1.0f});
    // One scale for both axes (the SVG loader keeps the aspect): enough for the more stretched one. A
    // squashed draw then shrinks the raster along the other axis.
    const float scale = std::max(std::fabs(drawWidth) / std::max(native.x, 1.0f), std::fabs(drawHeight) / std::max(native.y, 1.0f));
    // Step the longer raster side up to the next of 2^(k/8) pixels, so small size changes share a texture.
    const float wanted = std::max(longest * scale, 1.0f);
    // A 100x50 picture drawn at 150x75 wants 150 pixels; log2 * 8 is about 57.8, raised to 58,
    // which gives 2^7.25, about 152.2, and a raster of 153x77. Widths from 140 to 152 in the same
    // proportion land on the same raster. The small subtraction keeps an exact step, such as 128,
    // from being rounded up to the next.
    const float stepped = std::min(std::pow(2.0f, std::ceil(std::log2(wanted) * 8 - 1e-4f) / 8), 4096.0f);
    const float s = stepped / longest;
    w = std::clamp(int(std::ceil(native.x * s - 1e-3f)), 1, 4096);
    h = std::clamp(int(std::ceil(native.y * s - 1e-3f)), 1, 4096);
}

SDL_Texture* RenderDevice::WhiteTexture() {
    // Made on first use and kept outside the sprite cache, so EvictOld does not drop it.
    if (!white) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        white = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (white) SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    }
    return white;
}

void RenderDevice::EvictOld() {
    if (textures.size() <= maxCachedTextures) return;
    // Drop the least recently used quarter.
    std::vector<std::pair<uint64_t, std::tuple<uint64_t, int, int>>> byAge;
    for (auto& [key, t] : textures) byAge.emplace_back(t.lastUse, key);
    std::sort(byAge.begin(), byAge.end());
    // With 769 entries this removes 192 and leaves 577, so the sort is not needed again until the
    // cache refills.
    for (size_t i = 0; i < byAge.size() / 4; ++i) {
        auto it = textures.find(byAge[i].second);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures.erase(it);
    }
}

SDL_Texture* RenderDevice::SpriteTexture(const Sprite& sprite, float drawWidth, float drawHeight) {
    if (sprite.GetKind() == Sprite::Kind::Solid) return WhiteTexture();
    int w = 0, h = 0;
    // Kinds other than Vector keep 0x0 in the key, so a bitmap is decoded at its own size and
    // shared by all draw sizes.
    if (sprite.GetKind() == Sprite::Kind::Vector) RasterSize(sprite, drawWidth, drawHeight, w, h);
    return RasterTexture(sprite, w, h);
}

SDL_Texture* RenderDevice::RasterTexture(const Sprite& sprite, int w, int h) {
    const auto key = std::make_tuple(sprite.Id(), w, h);
    if (auto it = textures.find(key); it != textures.end()) {
        it->second.lastUse = ++useCounter;
        return it->second.texture;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.Bytes().data(), int(sprite.Bytes().size()));
    SDL_Surface* surface = nullptr;
    if (const ImageApi* image = Image(); !image) SDL_SetError("no SDL_image");
    else if (sprite.GetKind() == Sprite::Kind::Vector) surface = image->LoadSizedSVG_RW(rw, w, h);
    else surface = image->LoadPNG_RW(rw);
    // The loaders do not close the stream, so it is closed here, including when SDL_image could
    // not be opened.
    SDL_RWclose(rw);
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    if (!texture && ReportedSprites().insert(sprite.Id()).second)
        Log::Warning("Cannot decode sprite " + sprite.ResourcePath() + ": " + SDL_GetError());
    // Evicting before the insert keeps the new texture out of reach. A texture returned earlier
    // may be destroyed here, so callers should ask again rather than hold one.
    EvictOld();
    // A failed decode is stored as a null texture, so it is not tried again at each draw while the
    // entry lasts.
    textures[key] = {texture, ++useCounter};
    return texture;
}

GlyphAtlas* RenderDevice::Glyphs(const std::string& fontPath, int pixelSize, bool bold) {
    const auto key = std::make_tuple(fontPath, pixelSize, bold);
    if (auto it = atlases.find(key); it != atlases.end()) return it->second.get();
    auto font = Font::Get(fontPath, pixelSize, bold);
    // A missing font is not cached, so the next request asks for it again.
    if (!font) return nullptr;
    auto atlas = std::make_unique<GlyphAtlas>(renderer, font);
    GlyphAtlas* raw = atlas.get();
    atlases[key] = std::move(atlas);
    return raw;
}

// The caller owns the surface and must free it; nullptr means that it could not be made or read.
SDL_Surface* RenderDevice::ReadPixels() const {
    const int w = OutputWidth(), h = OutputHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_RenderFlush(renderer);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

Color RenderDevice::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= OutputWidth() || y >= OutputHeight()) return Color::Clear();
    SDL_RenderFlush(renderer);
    Uint32 pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color::Clear();
    // ARGB8888 packs alpha in the top byte: 0xFF2B2238 gives red 0x2B, green 0x22, blue 0x38 and
    // alpha 0xFF.
    return Color::FromBytes(Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24));
}

Color RenderDevice::ScreenPixel(Vector2 p) const {
    const Vector2 out = letterbox.ScreenToOutput(p);
    // Rounds down rather than toward zero: an x of -0.5 becomes -1, which PixelAt answers with
    // Clear, where a cast alone would read column 0.
    return PixelAt(int(std::floor(out.x)), int(std::floor(out.y)));
}

bool RenderDevice::SavePng(const std::string& path) const {
    SDL_Surface* s = ReadPixels();
    if (!s) {
        Log::Error("Cannot read the frame for " + path + ": " + SDL_GetError());
        return false;
    }
    const ImageApi* image = Image();
    // Sets a reason so that the shared error line below has one to print.
    if (!image) SDL_SetError("no SDL_image");
    const bool ok = image && image->SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void RenderDevice::Present() { SDL_RenderPresent(renderer); }

}  // namespace Engine
