/*
 * Keeps one two-stage key list per World: presses gather in queued, and the world's Input phase
 * moves them into frame, where WasPressed looks until the next Tick.
 */
#include "engine/input/KeyInput.h"

#include <memory>
#include <utility>

#include "engine/core/World.h"

namespace Engine {

namespace {
// One per World; the world's Input system owns it so that it goes with the World.
std::vector<std::pair<uint64_t, std::weak_ptr<KeyInput>>>& Registry() {
    static std::vector<std::pair<uint64_t, std::weak_ptr<KeyInput>>> registry;
    return registry;
}
}  // namespace

KeyInput& KeyInput::For(World& world) {
    auto& registry = Registry();
    std::erase_if(registry, [](auto& entry) { return entry.second.expired(); });
    for (auto& [serial, weak] : registry)
        if (serial == world.Serial())
            if (auto live = weak.lock()) return *live;
    auto keys = std::make_shared<KeyInput>(world);
    registry.emplace_back(world.Serial(), keys);
    // The lambda's copy is the only lasting strong reference, so the KeyInput lives as long as
    // this system does.
    world.AddSystem(FramePhase::Input, [keys] { keys->Tick(); });
    return *keys;
}

void KeyInput::Tick() {
    frame = std::move(queued);
    // The standard leaves a moved-from vector's contents open; clear makes it surely empty.
    queued.clear();
}

bool KeyInput::WasPressed(Key key, bool ctrl) const {
    for (const KeyPress& p : frame)
        if (p.key == key && p.ctrl == ctrl) return true;
    return false;
}

void ScriptedKeys::Press(Key key, bool ctrl) { KeyInput::For(world).Queue({key, ctrl}); }

}  // namespace Engine
