#pragma once
/// Rigidbody2D: makes the colliders of its object and its descendants one body. Kinematic bodies follow their
/// transform (and their velocity, if one is set); dynamic bodies also fall with gravity × gravityScale. The
/// engine moves the transform itself; nothing is pushed apart, as every collider only reports contacts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D GetBodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float GetGravityScale() const { return gravityScale; }
    void SetGravityScale(float value) { gravityScale = value; }
    /// World units per second.
    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    /// Degrees per second about z.
    float GetAngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(float value) { angularVelocity = value; }

    /// Fields: "bodyType" ("Dynamic", "Kinematic", "Static"), "gravityScale", "velocity" [x, y], "angularVelocity".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    Vector2 velocity;
    float angularVelocity = 0;
};

}  // namespace Engine
