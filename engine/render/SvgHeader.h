#pragma once
/// SvgHeader: the size and pivot a sprite reads from the root <svg> tag, without rasterising it. Sprites are
/// loaded by the hundred at start-up, so this is a single pass over the tag's attributes (no regex).
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

struct SvgHeader {
    /// Width and height in pixels: the width/height attributes (absolute units converted at 96 dpi, as the
    /// rasteriser does), else the viewBox's size when either is missing, relative (%, em) or not positive.
    Vector2 size;
    /// The "data-pivot" attribute (x y, fractions of the size) when there is one.
    std::optional<Vector2> pivot;

    /// Reads the first <svg ...> tag of the file; nothing when there is none or it gives no positive size.
    static std::optional<SvgHeader> Parse(std::string_view bytes);
    /// A length attribute's value in pixels ("120", "120px", "1.5in", " 90 pt"); 0 when empty, relative or bad.
    static float LengthInPixels(std::string_view value);
};

}  // namespace Engine
