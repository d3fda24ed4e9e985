#pragma once
/// What the frame loop needs from the machine: events in, a picture out, and pacing. The SDL platform opens a
/// real window; the headless one has no window and no devices, under the same game code.
#include <memory>
#include <string>

#include "engine/render/WindowRenderer.h"

namespace Engine {

class World;

struct PlatformConfig {
    bool headless = false;
    int windowWidth = 450;   ///< default fits a laptop screen; the 720 x 1280 design is letterboxed in it
    int windowHeight = 800;
    bool fullscreen = false;
    bool vsync = true;
    WindowRenderer renderer = WindowRenderer::Auto;  ///< which SDL renderer the window draws with
    std::string title = "Mirelo";
    std::string iconPath;        ///< PNG for the window's icon; empty or unreadable: the desktop's default
    std::string screenshotPath;  ///< headless: write the last frame here as PNG
};

class Platform {
public:
    virtual ~Platform() = default;
    /// False with a logged error when the platform cannot start (no display, say).
    virtual bool Init(World& world) = 0;
    /// Pumps window and input events into the world before its frame.
    virtual void BeginFrame(World& world) = 0;
    /// Shows the frame (and paces to the target frame rate when there is a window).
    virtual void EndFrame(World& world) = 0;
    /// Called once after the last frame, while the world still holds it (the screenshot is taken here).
    virtual void FinishRun(World& world) { (void)world; }
    /// Called once after the world has shut down.
    virtual void Shutdown(World& world) = 0;
    virtual bool IsHeadless() const = 0;
    /// Seconds of wall time since the previous BeginFrame.
    virtual double FrameSeconds() = 0;
};

/// The rate a window's frame loop holds itself to: the game's target when it set one; else, when presenting
/// does not wait for the display (a software renderer, or no vsync), the display's refresh rate (60 when it
/// is unknown), so the loop does not spin; 0 (not paced) when vsync paces it.
int PacedFrameRate(int targetFrameRate, bool presentWaitsForDisplay, int displayRefreshRate);

std::unique_ptr<Platform> MakeHeadlessPlatform(const PlatformConfig& config);
std::unique_ptr<Platform> MakeSdlPlatform(const PlatformConfig& config);

}  // namespace Engine
