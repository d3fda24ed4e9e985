/*
 * Reads a box's size from template fields and combines it with the inherited offset into a
 * sharp-cornered polygon, recomputed from the object's scale on each call.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/content/Template.h"

namespace Engine {

void BoxCollider2D::Deserialize(const Json& fields, TemplateContext& context) {
    Collider2D::Deserialize(fields, context);
    if (auto it = fields.find("size"); it != fields.end() && !TemplateLoader::ReadVector2(*it, size))
        context.Warn(Name() + ": box size is not [width, height]");
}

ColliderShape2D BoxCollider2D::ComputeShape(Vector3 scale) const {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Polygon;
    shape.center = {offset.x * scale.x, offset.y * scale.y};
    // Magnitudes keep a mirrored object's extents positive: size 2 by 1 under scale (-3, 1) gives
    // 3 by 0.5.
    shape.halfExtents = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
    return shape;
}

}  // namespace Engine
