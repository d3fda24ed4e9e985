#pragma once
/// WindowControl: what game code may ask of the window: full screen or not. The platform that owns a window
/// binds itself here at start-up; without one (headless runs, tests) the choice is only remembered. The choice
/// is the setting "Fullscreen", so the next start opens the same way.
#include <functional>

namespace Engine {

class World;

class WindowControl {
public:
    /// The world's window control, made on first use; it goes with the world.
    static WindowControl& For(World& world);

    explicit WindowControl(World& owner) : world(owner) {}

    bool IsFullscreen() const { return fullscreen; }
    /// Switches the window and saves the choice. False (the window as it was) when the platform refused.
    bool SetFullscreen(bool on);
    bool ToggleFullscreen() { return SetFullscreen(!fullscreen); }

    /// Called by the platform: `apply` switches the real window and answers whether it did; `now` is how it
    /// opened.
    void Bind(std::function<bool(bool)> apply, bool now);

    static constexpr const char* fullscreenKey = "Fullscreen";

private:
    World& world;
    std::function<bool(bool)> applier;
    bool fullscreen = false;
};

}  // namespace Engine
