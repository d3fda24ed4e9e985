#include "engine/render/WindowRenderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

namespace Engine {

WindowRenderer ResolveWindowRenderer(WindowRenderer asked, const RendererFacts& facts) {
    if (asked != WindowRenderer::Auto) return asked;
    // SDL_RENDER_DRIVER names a renderer: the accelerated path is the one that lets SDL honour it.
    if (facts.driverHinted) return WindowRenderer::Accelerated;
    if (facts.glForcedSoftware) return WindowRenderer::Software;
    // Mesa renders on the GPU under X only through DRI3 or DRI2 (NVIDIA's driver through its own GLX); a
    // server without them (Xvfb, a VM's plain framebuffer) leaves GL to llvmpipe. Other drivers keep GL: a
    // Wayland or KMS session without a GPU is rare, and GL still draws correctly there.
    if (facts.videoDriver == "x11" && !facts.directGl) return WindowRenderer::Software;
    return WindowRenderer::Accelerated;
}

namespace {

// Xlib is already loaded by SDL's x11 driver; the one function is looked up rather than linked, so the game
// does not name libX11 itself.
bool ServerOffersDirectGl(Display* display) {
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return true;  // cannot ask: keep GL, as before
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = true;
    if (query) {
        direct = false;
        for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(display, name, &opcode, &event, &error)) direct = true;
        }
    }
    SDL_UnloadObject(x11);  // only drops the reference taken above: SDL keeps its own
    return direct;
}

}  // namespace

RendererFacts ReadRendererFacts(SDL_Window* window) {
    RendererFacts facts;
    if (const char* driver = SDL_GetCurrentVideoDriver()) facts.videoDriver = driver;
    const char* hinted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    facts.driverHinted = hinted && *hinted;
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    facts.glForcedSoftware = forced && *forced && std::strcmp(forced, "0") != 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && facts.videoDriver == "x11" && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        facts.directGl = ServerOffersDirectGl(info.info.x11.display);
#else
    (void)window;
#endif
    return facts;
}

std::optional<WindowRenderer> ParseWindowRenderer(std::string_view word) {
    if (word == "auto") return WindowRenderer::Auto;
    if (word == "accelerated") return WindowRenderer::Accelerated;
    if (word == "software") return WindowRenderer::Software;
    return std::nullopt;
}

const char* WindowRendererName(WindowRenderer renderer) {
    switch (renderer) {
        case WindowRenderer::Auto: return "auto";
        case WindowRenderer::Accelerated: return "accelerated";
        case WindowRenderer::Software: return "software";
    }
    return "auto";
}

}  // namespace Engine
