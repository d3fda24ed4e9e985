#pragma once
/// Which SDL renderer a game window draws with. Where the GL driver is itself a software rasteriser (Mesa's
/// llvmpipe under Xvfb, or on a machine without a GPU), SDL's own software renderer draws the same picture
/// without loading the driver's compiler: a window then opens in about half the time, in some 80 MiB less
/// memory, and a battle frame costs a quarter of the CPU. Auto picks it there and keeps GL everywhere else.
#include <optional>
#include <string>
#include <string_view>

typedef struct SDL_Window SDL_Window;

namespace Engine {

enum class WindowRenderer {
    Auto,         ///< Software where GL would be software anyway, else Accelerated
    Accelerated,  ///< SDL's GPU renderer (OpenGL), with SDL's software one when it cannot be made
    Software,     ///< SDL's software renderer, presented straight to the window (no GL at all)
};

/// What Auto decides from: read from the environment and the display by ReadRendererFacts, or given by tests.
struct RendererFacts {
    std::string videoDriver;        ///< SDL's current video driver ("x11", "wayland", ...)
    bool driverHinted = false;      ///< SDL_RENDER_DRIVER is set: the user chose, and SDL follows that
    bool glForcedSoftware = false;  ///< LIBGL_ALWAYS_SOFTWARE is set (and not "0"): GL is a software rasteriser
    bool directGl = true;           ///< the X server offers direct GPU rendering (DRI3, DRI2 or NVIDIA's GLX)
};

/// Accelerated or Software (never Auto) for what was asked on this machine.
WindowRenderer ResolveWindowRenderer(WindowRenderer asked, const RendererFacts& facts);
/// The facts for a window just opened (asks the X server for its extensions when the driver is x11).
RendererFacts ReadRendererFacts(SDL_Window* window);
/// "auto", "accelerated", "software"; nothing for any other word.
std::optional<WindowRenderer> ParseWindowRenderer(std::string_view word);
const char* WindowRendererName(WindowRenderer renderer);

}  // namespace Engine
