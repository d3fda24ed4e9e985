#pragma once
/// One raw pointer sample as the platform (or a test script) reports it, before the event system turns it
/// into enter/exit, down/up/click and drag events. Mouse and touch arrive as the same stream.
#include "engine/core/Math.h"

namespace Engine {

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel, Scroll };
    PointerInput() = default;
    PointerInput(Kind k, int id, Vector2 p, bool isTouch, Vector2 scroll = {})
        : kind(k), pointerId(id), position(p), touch(isTouch), scrollDelta(scroll) {}
    Kind kind = Kind::Move;
    int pointerId = 0;      ///< 0 for the mouse, 1 + finger index for touches
    Vector2 position;       ///< screen pixels, lower-left origin
    bool touch = false;     ///< touches leave (pointer exit) when they lift; the mouse stays hovering
    Vector2 scrollDelta;    ///< Scroll: wheel notches, y positive away from the user
};

}  // namespace Engine
