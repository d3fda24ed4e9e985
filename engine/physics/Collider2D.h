#pragma once
/// Collider2D: the base of the box, circle and capsule colliders. A collider reports first contacts with other
/// colliders; it never pushes anything (the game moves its objects itself). Offset and size are in the object's
/// local units, so they turn and scale with it. A collider belongs to the nearest enabled Rigidbody2D on its
/// object or an ancestor; two colliders touch only when at least one of them has a non-static body, and never
/// when both belong to the same body.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class PhysicsWorld2D;

/// What a contact hook receives. Pointers are valid for the duration of the call only.
struct Contact2D {
    Collider2D* collider = nullptr;       ///< the receiving side's collider
    Collider2D* otherCollider = nullptr;  ///< the collider it touched
    GameObject* other = nullptr;          ///< the object of otherCollider
    Rigidbody2D* otherRigidbody = nullptr;  ///< the body otherCollider belongs to, if any

    const std::string& OtherName() const;
    const std::string& OtherTag() const;
};

/// Implemented by components that want to hear of first contacts. The engine calls it after the physics step
/// (never from inside Box2D) on the active, enabled components of the collider's object and, when different, of
/// its rigid body's object. Each side of a contact is told once, with the other side as `other`.
class IContactListener2D {
public:
    virtual ~IContactListener2D() = default;
    virtual void OnTriggerEnter2D(const Contact2D& contact) = 0;
};

/// The shape a collider asks for, in its object's frame after scaling (world units, before rotation).
struct ColliderShape2D {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    Vector2 center;       ///< centre of the box or circle
    Vector2 halfExtents;  ///< polygon only: half width and height of the core box
    float radius = 0;     ///< circle radius, or the rounding of a polygon (capsules); 0 for a sharp box
    bool operator==(const ColliderShape2D&) const = default;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 GetOffset() const { return offset; }
    void SetOffset(Vector2 value) { offset = value; }

    /// The body this collider belongs to right now (nearest enabled Rigidbody2D up the hierarchy), or nullptr.
    Rigidbody2D* AttachedRigidbody() const;

    void Deserialize(const Json& fields, TemplateContext& context) override;

    /// The shape for the given lossy scale of the object; used by the physics world.
    virtual ColliderShape2D ComputeShape(Vector3 scale) const = 0;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 offset;

private:
    friend class PhysicsWorld2D;
    void* entry = nullptr;  // the physics world's record while enabled
};

}  // namespace Engine
