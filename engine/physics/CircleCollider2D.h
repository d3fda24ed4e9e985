#pragma once
/// Circle collider around the offset. Under a non-uniform scale the radius follows the larger axis.
#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }

    void Deserialize(const Json& fields, TemplateContext& context) override;
    ColliderShape2D ComputeShape(Vector3 scale) const override;

private:
    float radius = 0.5f;
};

}  // namespace Engine
