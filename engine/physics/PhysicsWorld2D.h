#pragma once
/// PhysicsWorld2D: the 2D contact detection of one World, on Box2D. Each frame (FramePhase::Physics) it moves
/// the bodies of rigid bodies that have a velocity or gravity, puts every collider where its transform is, lets
/// Box2D find the pairs that began to touch, and sweeps each collider that moved from its last place to its new
/// one so that a small fast collider cannot pass through another within one frame. Box2D's listener only records
/// begin-contacts (by handle); after the step the contacts are sorted by when they happened in the frame and the
/// components' hooks are called, skipping anything destroyed or disabled meanwhile.
#include <memory>

#include "engine/core/Math.h"

namespace Engine {

class World;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
public:
    /// The physics of a world, made (and hooked into its frame) on first use; it goes with the world.
    static PhysicsWorld2D& For(World& world);
    /// The physics of a world if it has been made, else nullptr.
    static PhysicsWorld2D* Find(const World& world);

    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    /// World units per second squared; dynamic bodies fall by this × their gravity scale.
    Vector2 GetGravity() const { return gravity; }
    void SetGravity(Vector2 value) { gravity = value; }

    /// Runs one physics step of the current frame (the frame loop calls this).
    void Step();

    /// Colliders currently in the world (enabled, on active objects).
    size_t ColliderCount() const;

    // ---- used by the components ------------------------------------------------------------------------
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    /// A body changed its type: pairs are filtered again.
    void RigidbodyChanged(Rigidbody2D& body);
    Rigidbody2D* FindOwner(const Collider2D& collider) const;

private:
    struct Impl;
    World& world;
    Vector2 gravity{0, -9.81f};
    std::unique_ptr<Impl> impl;
};

/// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D and CapsuleCollider2D with the template registry.
void RegisterPhysicsComponents();

}  // namespace Engine
