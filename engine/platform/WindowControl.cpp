/*
 * Keeps one full-screen switch per World and ties its saved setting to the platform's callback.
 */
#include "engine/platform/WindowControl.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace Engine {

namespace {
// One control per World; the world's (empty) system owns it so that it goes with the World.
std::vector<std::pair<uint64_t, std::weak_ptr<WindowControl>>>& Registry() {
    static std::vector<std::pair<uint64_t, std::weak_ptr<WindowControl>>> registry;
    return registry;
}
}  // namespace

WindowControl& WindowControl::For(World& world) {
    auto& registry = Registry();
    // Entries of worlds that are gone are dropped first, so the list does not grow with each world
    // made.
    std::erase_if(registry, [](auto& entry) { return entry.second.expired(); });
    for (auto& [serial, weak] : registry)
        if (serial == world.Serial())
            if (auto live = weak.lock()) return *live;
    auto control = std::make_shared<WindowControl>(world);
    control->fullscreen = world.Settings().GetInt(fullscreenKey, 0) != 0;
    registry.emplace_back(world.Serial(), control);
    world.AddSystem(FramePhase::Render, [control] {});
    return *control;
}

bool WindowControl::SetFullscreen(bool on) {
    // The platform is asked first, so a refusal leaves both the flag and the setting unchanged.
    if (applier && !applier(on)) return false;
    fullscreen = on;
    world.Settings().SetInt(fullscreenKey, on ? 1 : 0);
    return true;
}

// Takes over the state the window opened in without writing the setting.
void WindowControl::Bind(std::function<bool(bool)> apply, bool now) {
    applier = std::move(apply);
    fullscreen = now;
}

}  // namespace Engine
