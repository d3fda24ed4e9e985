#pragma once
/// UIPainter: what a widget may draw with. Points are in the widget's local space (design pixels); the
/// painter maps them through the widget's transform to the screen and clips to the active masks.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Transform;
struct TextMesh;

struct PaintVertex {
    Vector2 position;  ///< local space of the widget being painted
    Vector2 uv;        ///< 0..1 over the sprite, (0, 0) at the top-left
    Color color;
};

class UIPainter {
public:
    virtual ~UIPainter() = default;
    /// Triangles (three vertices each) textured by sprite (nullptr: plain colour). drawSize is the size in
    /// design pixels the whole sprite would have, so a vector sprite is rasterised at the right resolution.
    virtual void DrawTriangles(const SpritePtr& sprite, Vector2 drawSize, const std::vector<PaintVertex>& vertices) = 0;
    /// A text mesh's glyph quads in the widget's local space.
    virtual void DrawText(const TextMesh& mesh, const std::string& font, int fontSize, bool bold, Color tint) = 0;
};

}  // namespace Engine
