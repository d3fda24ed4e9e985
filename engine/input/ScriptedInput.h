#pragma once
/// ScriptedInput: presses, moves and releases for tests, as a finger would make them. Samples are queued and
/// handled in the Input phase of the next frame, exactly like the platform's; points are screen pixels
/// (lower-left origin), or the centre of a UI object found by "/"-separated path from a root.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class World;
class GameObject;

class ScriptedInput {
public:
    explicit ScriptedInput(World& world, int pointerId = 1);

    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    /// Releases where the pointer last was.
    void Release();
    /// Press and release at the same point (in the same frame).
    void Tap(Vector2 screen);
    /// Press at from, `steps` moves to to, release there (all queued for one frame).
    void Drag(Vector2 from, Vector2 to, int steps = 8);
    /// Mouse-wheel notches at a point (y positive away from the user).
    void Scroll(Vector2 screen, Vector2 notches);

    /// The same at the centre of a UI object; false (and nothing queued) when the path finds no rectangle.
    bool PressAt(const std::string& path);
    bool ReleaseAt(const std::string& path);
    bool TapAt(const std::string& path);

    /// Screen centre of the rectangle of the object at path.
    static std::optional<Vector2> CentreOf(World& world, const std::string& path);
    static std::optional<Vector2> CentreOf(const GameObject* object);

    Vector2 Position() const { return position; }

private:
    World& world;
    int pointerId;
    Vector2 position;
};

}  // namespace Engine
