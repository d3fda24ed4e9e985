/*
 * Ties a body's life to the PhysicsWorld2D of its world and loads its fields from a template.
 * OnEnable goes through For, which makes the physics on first use. Leaving and type changes go
 * through Find, so they do nothing in a world that has no physics yet.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

Rigidbody2D::~Rigidbody2D() {
    // Without a game object there is no world to ask, so there is nothing to leave.
    if (GetGameObject())
        if (PhysicsWorld2D* physics = PhysicsWorld2D::Find(GetGameObject()->GetWorld())) physics->RemoveRigidbody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again stops here, which spares the physics another filtering of its
    // pairs.
    if (type == bodyType) return;
    bodyType = type;
    if (PhysicsWorld2D* physics = PhysicsWorld2D::Find(GetGameObject()->GetWorld())) physics->RigidbodyChanged(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::For(GetGameObject()->GetWorld()).AddRigidbody(*this); }

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld2D* physics = PhysicsWorld2D::Find(GetGameObject()->GetWorld())) physics->RemoveRigidbody(*this);
}

void Rigidbody2D::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("bodyType"); it != fields.end()) {
        // A value that is not a string becomes "", matches no type and ends in the warning, with
        // bodyType unchanged.
        const std::string value = it->is_string() ? it->get<std::string>() : "";
        if (value == "Dynamic") bodyType = RigidbodyType2D::Dynamic;
        else if (value == "Kinematic") bodyType = RigidbodyType2D::Kinematic;
        else if (value == "Static") bodyType = RigidbodyType2D::Static;
        else context.Warn(Name() + ": bodyType must be \"Dynamic\", \"Kinematic\" or \"Static\"");
    }
    if (auto it = fields.find("gravityScale"); it != fields.end() && it->is_number()) gravityScale = it->get<float>();
    if (auto it = fields.find("velocity"); it != fields.end() && !TemplateLoader::ReadVector2(*it, velocity))
        context.Warn(Name() + ": velocity is not [x, y]");
    if (auto it = fields.find("angularVelocity"); it != fields.end() && it->is_number())
        angularVelocity = it->get<float>();
}

}  // namespace Engine
