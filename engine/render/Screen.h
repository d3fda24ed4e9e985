#pragma once
/// Screen: the game's screen as the game sees it (the letterboxed 720 x 1280 area of the window, in the
/// renderer's output pixels), and the letterbox maths the SDL platform and the tests share.
/// Headless runs have a 720 x 1280 screen unless a test says otherwise.
#include "engine/core/Math.h"

namespace Engine {

class Screen {
public:
    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 1280;

    static int Width();
    static int Height();
    /// Set by the platform (or a test) when the window or its output size changes.
    static void SetSize(int width, int height);
    /// The display the window is on: size in pixels and refresh rate in Hz (0 when unknown).
    static int DisplayWidth();
    static int DisplayHeight();
    static int RefreshRate();
    static void SetDisplay(int width, int height, int refreshRate);
    /// Back to the headless 720 x 1280 defaults.
    static void Reset();
};

/// Fits the design aspect into an output of outW x outH pixels, centred, with bars on the long side.
struct Letterbox {
    int outWidth = 0, outHeight = 0;  ///< renderer output in pixels
    int x = 0, y = 0, width = 0, height = 0;  ///< the game's screen inside it, top-left origin (SDL)

    static Letterbox Fit(int outWidth, int outHeight, int designWidth = Screen::DesignWidth,
                         int designHeight = Screen::DesignHeight);
    /// Maps an output pixel (top-left origin, y down) to a screen point (lower-left origin, y up). Points in
    /// the bars come out below zero or beyond the screen.
    Vector2 OutputToScreen(Vector2 output) const;
    Vector2 ScreenToOutput(Vector2 screen) const;
};

}  // namespace Engine
