#pragma once
/// One raw pointer sample as the platform (or a test script) reports it, before the event system turns it
/// into enter/exit, down/up/click and drag events. Mouse and touch arrive as the same stream.
#include "engine/core/Math.h"

namespace Engine {

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int pointerId = 0;      ///< 0 for the mouse, 1 + finger index for touches
    Vector2 position;       ///< screen pixels, lower-left origin
    bool touch = false;     ///< touches leave (pointer exit) when they lift; the mouse stays hovering
};

}  // namespace Engine
