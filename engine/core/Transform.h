#pragma once
/// Placement of a game object: local position, z rotation (degrees) and scale relative to its parent, and the
/// ordered list of children. Children are not owned here; the World owns every object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 GetLocalPosition() const { return EffectiveLocalPosition(); }
    virtual void SetLocalPosition(Vector3 p);
    float GetLocalRotation() const { return localRotation; }  ///< degrees about z
    void SetLocalRotation(float degrees);
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 GetPosition() const;  ///< world position
    void SetPosition(Vector3 world);
    float GetRotation() const;  ///< world z rotation in degrees
    void SetRotation(float degrees);
    Vector3 GetLossyScale() const;

    /// Maps a point from this transform's local space to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformVector(Vector2 local) const;

    Transform* GetParent() const { return parent; }
    /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    /// A null parent makes the object a root. Refuses (returns false) a parent inside this object's own subtree.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    /// Finds a descendant by a "/"-separated path of names ("Main/BtnHub/ContinueBtn"); first match at each step.
    Transform* Find(std::string_view path) const;
    void DetachChildren();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* Root();

    virtual RectTransform* AsRect() { return nullptr; }
    virtual const RectTransform* AsRect() const { return nullptr; }

    /// Column-major 2D affine parts of local-to-world: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
        Affine Then(const Affine& outer) const;  ///< outer ∘ this
        Affine Inverse() const;
    };
    Affine LocalToWorld() const { return Placed().world; }
    static Affine MakeAffine(Vector3 position, float degrees, Vector3 scale);

protected:
    /// What this transform's world placement derives from its own fields and those above it, kept until one
    /// of them changes: the pointer raycast, the draw list and the physics push read it many times a frame,
    /// and working it out afresh cost every parent's rectangle again at each level.
    struct Placement {
        Vector3 effective;  ///< the local position used for placement
        Rect rect;          ///< a RectTransform's rectangle in its own space; stays empty for a plain Transform
        Affine local;       ///< MakeAffine(effective, rotation, scale)
        Affine world;       ///< local-to-world, folded from this transform up as it always was, bit for bit
        float worldZ = 0;
    };
    /// The placement, brought up to date first (with everything above it) when a change made it stale.
    const Placement& Placed() const;
    /// Fills in effective (and rect) from this transform's fields and its parent's placement, already current.
    virtual void PlaceSelf(Placement& out) const { out.effective = localPosition; }
    /// Every write that moves this transform or its rectangle calls this: its placement and that of everything
    /// below it go stale. A stale transform's subtree is stale already, so the walk stops there.
    void PlacementChanged();
    /// The parent's rectangle (empty under a plain Transform or at a root), from its current placement.
    const Rect& ParentRectPlaced() const;

    /// The local position used for placement; a RectTransform derives it from its anchors.
    virtual Vector3 EffectiveLocalPosition() const { return localPosition; }
    virtual void OnHierarchyChanged() {}
    float WorldZ() const { return Placed().worldZ; }
    const std::vector<Transform*>& Siblings() const;
    Vector3 localPosition;
    float localRotation = 0;
    Vector3 localScale{1, 1, 1};

private:
    friend class World;
    friend class GameObject;
    void RemoveChild(Transform* child);
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Placement placed;
    mutable bool placedFresh = false;  // fresh implies the parent is fresh: Placed() brings the parent up first
};

}  // namespace Engine
