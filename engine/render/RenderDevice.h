#pragma once
/// RenderDevice: one SDL renderer (a window's, or SDL's software renderer drawing into memory for headless
/// runs and tests) with the textures made for it: sprite textures (vector sprites rasterised per drawn
/// size, in steps of about 9 %, so a tween does not rasterise every frame), glyph atlases, a white texture.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/WindowRenderer.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Surface SDL_Surface;
typedef struct SDL_Window SDL_Window;

namespace Engine {

class GlyphAtlas;

class RenderDevice {
public:
    /// Draws into memory (no display needed). nullptr with a logged error when SDL cannot make it.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);
    /// Draws into a window with the renderer asked for (Auto: see WindowRenderer.h); either falls back to the
    /// other when it cannot be made.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool vsync,
                                                         WindowRenderer choice = WindowRenderer::Auto);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    /// True when presenting waits for the display (so the frame loop need not pace itself); never for SDL's
    /// software renderer.
    bool HasVsync() const;
    /// True for SDL's software renderer (offscreen, or a window drawn without GL).
    bool IsSoftware() const;
    /// Output size in pixels (the window's drawable size on high-DPI screens).
    int OutputWidth() const;
    int OutputHeight() const;
    /// The letterboxed game screen inside the output, as of the last UpdateScreen.
    const Letterbox& GetLetterbox() const { return letterbox; }
    /// Recomputes the letterbox from the output size and tells Screen the game screen's size.
    void UpdateScreen();

    /// The sprite's texture for a drawn size in output pixels (bitmaps ignore the size). nullptr when the
    /// sprite cannot be decoded (logged once).
    SDL_Texture* SpriteTexture(const Sprite& sprite, float drawWidth, float drawHeight);
    /// The same for a vector sprite whose raster size was worked out already (RasterSize).
    SDL_Texture* RasterTexture(const Sprite& sprite, int rasterWidth, int rasterHeight);
    SDL_Texture* WhiteTexture();
    GlyphAtlas* Glyphs(const std::string& font, int pixelSize, bool bold);

    /// Copies the output (after drawing) into a new surface; the caller frees it.
    SDL_Surface* ReadPixels() const;
    /// Colour of one output pixel (top-left origin); transparent black outside.
    Color PixelAt(int x, int y) const;
    /// Colour at a game-screen point (lower-left origin, screen pixels).
    Color ScreenPixel(Vector2 screenPoint) const;
    bool SavePng(const std::string& path) const;
    void Present();

    /// Sprite textures currently cached (for the benchmark and tests of the cache).
    size_t CachedTextureCount() const { return textures.size(); }
    /// Rasterised size for a vector sprite drawn at drawWidth x drawHeight output pixels.
    static void RasterSize(const Sprite& sprite, float drawWidth, float drawHeight, int& w, int& h);

private:
    RenderDevice() = default;
    void EvictOld();
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // offscreen only
    bool ownsRenderer = true;
    Letterbox letterbox;
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };
    std::map<std::tuple<uint64_t, int, int>, CachedTexture> textures;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<GlyphAtlas>> atlases;
    SDL_Texture* white = nullptr;
    uint64_t useCounter = 0;
};

}  // namespace Engine
