/*
 * Reads a capsule's size and direction, then describes it as a zero-width core segment plus a
 * rounding radius, which the physics world applies as a thin box with thick skin.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Template.h"

namespace Engine {

void CapsuleCollider2D::Deserialize(const Json& fields, TemplateContext& context) {
    Collider2D::Deserialize(fields, context);
    if (auto it = fields.find("size"); it != fields.end() && !TemplateLoader::ReadVector2(*it, size))
        context.Warn(Name() + ": capsule size is not [width, height]");
    // An unrecognised direction only warns; the capsule keeps the direction it had.
    if (auto it = fields.find("direction"); it != fields.end()) {
        const std::string value = it->is_string() ? it->get<std::string>() : "";
        if (value == "Vertical") direction = CapsuleDirection2D::Vertical;
        else if (value == "Horizontal") direction = CapsuleDirection2D::Horizontal;
        else context.Warn(Name() + ": capsule direction must be \"Vertical\" or \"Horizontal\"");
    }
}

ColliderShape2D CapsuleCollider2D::ComputeShape(Vector3 scale) const {
    const float w = std::fabs(size.x * scale.x);
    const float h = std::fabs(size.y * scale.y);
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? w : h;
    const float along = vertical ? h : w;
    // With the default size 0.5 by 1, vertical and unscaled, radius is 0.25 and half is 0.25, so
    // the total length is 2 * (0.25 + 0.25) = 1.
    const float radius = across / 2;
    // The straight part between the two round ends; none when the capsule is no longer than it is wide.
    const float half = std::max(0.0f, along / 2 - radius);

    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Polygon;
    shape.center = {offset.x * scale.x, offset.y * scale.y};
    shape.halfExtents = vertical ? Vector2{0, half} : Vector2{half, 0};
    // The physics world takes a polygon radius of 0 as a sharp box, so a tiny floor keeps a
    // flattened capsule rounded.
    shape.radius = std::max(radius, 1e-4f);
    return shape;
}

}  // namespace Engine
