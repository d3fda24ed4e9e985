#pragma once
/// Capsule collider: a rectangle of the given size with round ends along its direction. The ends' radius is
/// half the size across the direction; when the size along it is not longer than across, it is a circle.
#include "engine/physics/Collider2D.h"

namespace Engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vector2 GetSize() const { return size; }
    void SetSize(Vector2 value) { size = value; }
    CapsuleDirection2D GetDirection() const { return direction; }
    void SetDirection(CapsuleDirection2D value) { direction = value; }

    /// Fields: "offset", "size" [w, h], "direction" ("Vertical" or "Horizontal").
    void Deserialize(const Json& fields, TemplateContext& context) override;
    ColliderShape2D ComputeShape(Vector3 scale) const override;

private:
    Vector2 size{0.5f, 1};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
};

}  // namespace Engine
