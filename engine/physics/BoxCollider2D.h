#pragma once
/// Box collider: an axis-aligned rectangle (in the object's frame) of the given size around the offset.
#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 GetSize() const { return size; }
    /// Width and height in local units; negative values count as their magnitude.
    void SetSize(Vector2 value) { size = value; }

    void Deserialize(const Json& fields, TemplateContext& context) override;
    ColliderShape2D ComputeShape(Vector3 scale) const override;

private:
    Vector2 size{1, 1};
};

}  // namespace Engine
