/*
 * Reads a circle's radius and scales it with the object, giving a shape that stays round under
 * uneven scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Template.h"

namespace Engine {

void CircleCollider2D::Deserialize(const Json& fields, TemplateContext& context) {
    Collider2D::Deserialize(fields, context);
    if (auto it = fields.find("radius"); it != fields.end()) {
        if (it->is_number()) radius = it->get<float>();
        else context.Warn(Name() + ": circle radius is not a number");
    }
}

ColliderShape2D CircleCollider2D::ComputeShape(Vector3 scale) const {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = {offset.x * scale.x, offset.y * scale.y};
    // Magnitudes make mirroring harmless, and the larger axis wins: radius 0.5 under scale (2, -3)
    // gives 1.5, not an ellipse.
    shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

}  // namespace Engine
