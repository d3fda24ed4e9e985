#pragma once
/// The UI in drawing order: every enabled Graphic of every canvas, bottom first. Canvases go by sorting
/// order; a canvas nested inside another is drawn (and hit) as its own layer at its own sorting order (an
/// open dropdown list floats above its screen this way); within a layer, hierarchy order. Drawing and
/// pointer raycasts walk the same list, so what you see on top is what you touch. Canvases behind the world
/// come before all others, whatever their sorting order.
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    bool clipped = false;
    Rect clip;        ///< screen pixels, when clipped
    float alpha = 1;  ///< product of the canvas groups above
    bool behindWorld = false;  ///< from a canvas drawn before the world's sprites (always first in the list)
};

std::vector<UIDrawItem> BuildUIDrawList();

/// Whether an item of the list takes a pointer ray at a screen point (pixels, lower-left origin): a raycast
/// target, active and enabled, inside its masks and its rectangle, with no canvas group above it that lets
/// rays through.
bool TakesRay(const UIDrawItem& item, Vector2 screenPoint);

/// The top-most item of the list that takes the ray, found by walking the UI from the top down and stopping
/// at it, without building the list. `registeredCanvases`: every canvas the world's UI knows (the layers of
/// canvases nested in others are found from them). True with `hit` (null when nothing takes the ray); false,
/// leaving `hit` alone, in the rare cases only the whole list can answer (a canvas it does not know of, an
/// object with two canvases).
bool FindTopRayTarget(Vector2 screenPoint, const std::vector<Canvas*>& registeredCanvases, Graphic*& hit);

}  // namespace Engine
