#pragma once
/// RectMask2D: clips everything below it (drawing and pointer hits) to its own rectangle; scroll views put
/// one on their viewport.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class RectMask2D : public Component {
public:
    /// The clip rectangle in screen pixels (axis-aligned bounds of the rectangle's corners).
    Rect ScreenRect() const;
};

}  // namespace Engine
