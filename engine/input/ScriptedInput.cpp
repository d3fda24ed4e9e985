/*
 * Turns scripted gestures into PointerInput samples and queues them on the world's UIRuntime. Tap
 * and Drag are built from Press, Move and Release, which also record the last position. The calls
 * that take a path first look up the rectangle's centre.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/UIRuntime.h"

namespace Engine {

ScriptedInput::ScriptedInput(World& w, int id) : world(w), pointerId(id) { UIRuntime::For(world); }

void ScriptedInput::Press(Vector2 p) {
    position = p;
    UIRuntime::For(world).QueuePointer({PointerInput::Kind::Down, pointerId, p, true});
}

void ScriptedInput::Move(Vector2 p) {
    position = p;
    UIRuntime::For(world).QueuePointer({PointerInput::Kind::Move, pointerId, p, true});
}

void ScriptedInput::Release(Vector2 p) {
    position = p;
    UIRuntime::For(world).QueuePointer({PointerInput::Kind::Up, pointerId, p, true});
}

void ScriptedInput::Release() { Release(position); }

void ScriptedInput::Tap(Vector2 p) {
    Press(p);
    Release(p);
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, float(i) / float(steps)));
    Release(to);
}

// Sent with touch false, and position stays as it was, so Release() without a point still uses the
// last press, move or release.
void ScriptedInput::Scroll(Vector2 p, Vector2 notches) {
    PointerInput wheel{PointerInput::Kind::Scroll, pointerId, p, false};
    wheel.scrollDelta = notches;
    UIRuntime::For(world).QueuePointer(wheel);
}

std::optional<Vector2> ScriptedInput::CentreOf(const GameObject* object) {
    if (!object) return std::nullopt;
    const RectTransform* rt = object->GetTransform()->AsRect();
    if (!rt) return std::nullopt;
    // The canvas's world space is screen pixels, so the rectangle's world centre is where to touch.
    return Vector2(rt->TransformPoint(Vector3(rt->GetRect().Center())));
}

std::optional<Vector2> ScriptedInput::CentreOf(World& w, const std::string& path) { return CentreOf(w.Find(path)); }

bool ScriptedInput::PressAt(const std::string& path) {
    auto p = CentreOf(world, path);
    if (p) Press(*p);
    return p.has_value();
}

bool ScriptedInput::ReleaseAt(const std::string& path) {
    auto p = CentreOf(world, path);
    if (p) Release(*p);
    return p.has_value();
}

bool ScriptedInput::TapAt(const std::string& path) {
    auto p = CentreOf(world, path);
    if (p) Tap(*p);
    return p.has_value();
}

}  // namespace Engine
