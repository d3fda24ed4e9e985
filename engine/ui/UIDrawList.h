#pragma once
/// The UI in drawing order: every enabled Graphic of every canvas, bottom first. Canvases go by sorting
/// order; a canvas nested inside another is drawn (and hit) as its own layer at its own sorting order (an
/// open dropdown list floats above its screen this way); within a layer, hierarchy order. Drawing and
/// pointer raycasts walk the same list, so what you see on top is what you touch. Canvases behind the world
/// come before all others, whatever their sorting order.
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    bool clipped = false;
    Rect clip;        ///< screen pixels, when clipped
    float alpha = 1;  ///< product of the canvas groups above
    bool behindWorld = false;  ///< from a canvas drawn before the world's sprites (always first in the list)
};

std::vector<UIDrawItem> BuildUIDrawList();

}  // namespace Engine
