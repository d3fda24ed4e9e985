#pragma once
/// KeyInput: the keys pressed in a frame, as the platform (or a test's ScriptedKeys) reports them. Presses
/// queued before a frame are what that frame's Input phase makes visible, for every component's Update to
/// read; the next frame's Input phase forgets them. Only the keys the game uses have names.
#include <vector>

namespace Engine {

class World;

enum class Key { Escape, Enter, Space, F11, Q, Other };

struct KeyPress {
    Key key = Key::Other;
    bool ctrl = false;  ///< either Control key was held
};

class KeyInput {
public:
    /// The world's key input, made on first use; it goes with the world.
    static KeyInput& For(World& world);

    explicit KeyInput(World&) {}
    void Queue(KeyPress press) { queued.push_back(press); }
    /// The presses of this frame, in the order they came.
    const std::vector<KeyPress>& Presses() const { return frame; }
    bool WasPressed(Key key, bool ctrl = false) const;
    void Tick();

private:
    std::vector<KeyPress> queued;
    std::vector<KeyPress> frame;
};

/// Key presses for tests, handled in the next frame exactly like the platform's.
class ScriptedKeys {
public:
    explicit ScriptedKeys(World& target) : world(target) {}
    void Press(Key key, bool ctrl = false);

private:
    World& world;
};

}  // namespace Engine
