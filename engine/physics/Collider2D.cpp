/*
 * Ties a collider's lifetime to its World's physics world: enabling registers it, disabling or
 * destruction removes it, and ownership queries go there too.
 */
#include "engine/physics/Collider2D.h"

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

const std::string& Contact2D::OtherName() const { return other->Name(); }
const std::string& Contact2D::OtherTag() const { return other->Tag(); }

Collider2D::~Collider2D() {
    // The physics world clears entry on removal and in its own teardown, so a set entry means it
    // still holds this collider.
    if (entry && GetGameObject())
        if (PhysicsWorld2D* physics = PhysicsWorld2D::Find(GetGameObject()->GetWorld())) physics->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Walks the hierarchy afresh, so a reparented collider gets its new body here before the next
    // step refreshes the cached owner.
    PhysicsWorld2D* physics = PhysicsWorld2D::Find(GetGameObject()->GetWorld());
    return physics ? physics->FindOwner(*this) : nullptr;
}

// For creates the physics world on first use; the other methods use Find, which never creates one.
void Collider2D::OnEnable() { PhysicsWorld2D::For(GetGameObject()->GetWorld()).AddCollider(*this); }

void Collider2D::OnDisable() {
    if (PhysicsWorld2D* physics = PhysicsWorld2D::Find(GetGameObject()->GetWorld())) physics->RemoveCollider(*this);
}

void Collider2D::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("offset"); it != fields.end() && !TemplateLoader::ReadVector2(*it, offset))
        context.Warn(Name() + ": collider offset is not [x, y]");
}

}  // namespace Engine
