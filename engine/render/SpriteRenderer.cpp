/*
 * Holds the geometry and template loading of a sprite placed in the world. Sizes feed the local
 * rectangle, which the object's transform turns into world bounds, so a change of sprite, size or
 * transform shows up at the next call with nothing to refresh.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/Template.h"
#include "engine/core/Transform.h"

namespace Engine {

Vector2 SpriteRenderer::GetSize() const {
    // Only a size with both parts zero falls back to the native one; (0, 5) is returned as it is.
    if (size.x != 0 || size.y != 0 || !sprite) return size;
    return sprite->WorldSize();
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    const Vector2 s = GetSize();
    const Vector2 pivot = sprite->Pivot();
    // The lower-left corner lies one pivot fraction back from the origin: size 2 x 4 with pivot
    // (0.5, 0) gives x = -1, y = 0.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::WorldBounds() const {
    const Rect r = LocalBounds();
    const Transform::Affine m = GetTransform()->LocalToWorld();
    // All four corners are needed because rotation or negative scale can make any of them the
    // extreme one.
    Vector2 corners[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
                          m.Apply({r.xMax(), r.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("sprite"); it != fields.end() && it->is_string()) {
        // A failed load leaves the sprite null, replacing any earlier one. Fields that are absent
        // keep their current values.
        sprite = Sprites::Load(it->get<std::string>());
        if (!sprite) context.Warn("sprite " + it->get<std::string>() + " not found");
    }
    if (auto it = fields.find("color"); it != fields.end()) TemplateLoader::ReadColor(*it, color);
    if (auto it = fields.find("size"); it != fields.end()) TemplateLoader::ReadVector2(*it, size);
    if (auto it = fields.find("sortingOrder"); it != fields.end() && it->is_number_integer()) sortingOrder = it->get<int>();
    if (auto it = fields.find("flipX"); it != fields.end() && it->is_boolean()) flipX = it->get<bool>();
    if (auto it = fields.find("flipY"); it != fields.end() && it->is_boolean()) flipY = it->get<bool>();
}

}  // namespace Engine
