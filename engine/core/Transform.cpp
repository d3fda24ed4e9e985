/*
 * Works out where game objects sit in the world and edits the tree they hang in. Setters store a
 * local field and, when its bits changed, mark this transform and its subtree stale; the next
 * world-space read goes through Placed(), which refreshes the ancestors, then itself, and caches
 * the result. World setters convert through the parent and end in the local ones. Tree edits keep
 * the parent link, the parent's child list and the World's root list in step, and tell the layout
 * and activity bookkeeping about the change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Transform::Transform() = default;
Transform::~Transform() = default;

Transform::Affine Transform::MakeAffine(Vector3 p, float degrees, Vector3 s) {
    const float r = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Scale applies first, then rotation, then translation. With 90 degrees and scale (2, 1), the
    // local point (1, 0) becomes (2, 0), then lands at about (0, 2) plus p.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

// The result applies this one first and o second, so o is the outer (parent) side; swapping them
// gives a different matrix.
Transform::Affine Transform::Affine::Then(const Affine& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d,
            o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

Transform::Affine Transform::Affine::Inverse() const {
    const float det = a * d - b * c;
    // A scale of zero on x or y flattens the matrix and leaves nothing to invert; the identity is
    // returned, which keeps the division by det below finite.
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

const Transform::Placement& Transform::Placed() const {
    if (placedFresh) return placed;
    // Brings the whole chain above up to date, so PlaceSelf and the loop below can read the
    // ancestors' cached values directly.
    if (parent) parent->Placed();
    PlaceSelf(placed);
    placed.local = MakeAffine(placed.effective, localRotation, localScale);
    // The same fold from this transform up, in the same order, as without the cache: reusing the parent's
    // world matrix would group the products differently and move the last bits.
    Affine m = placed.local;
    float z = placed.effective.z;
    for (const Transform* p = parent; p; p = p->parent) {
        m = m.Then(p->placed.local);
        z += p->placed.effective.z;
    }
    placed.world = m;
    placed.worldZ = z;
    placedFresh = true;
    return placed;
}

void Transform::PlacementChanged() {
    // Stopping here is sound only while a fresh transform never sits below a stale one; Placed()
    // keeps that by refreshing parents first, SetParent by marking the moved subtree stale.
    if (!placedFresh) return;
    placedFresh = false;
    for (Transform* child : children) child->PlacementChanged();
}

const Rect& Transform::ParentRectPlaced() const {
    static const Rect none;
    return parent ? parent->Placed().rect : none;
}

namespace {
// Writes a field and says whether its bits changed, so that writing the same value (an animator holding a
// pose, a settled layout) leaves the cached placement alone.
template <class T>
bool Store(T& field, const T& value) {
    // Compares bits, not values: 0.0 over -0.0 counts as a change, while rewriting an identical
    // NaN does not.
    if (std::memcmp(&field, &value, sizeof value) == 0) return false;
    field = value;
    return true;
}
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    if (Store(localPosition, p)) PlacementChanged();
}
void Transform::SetLocalRotation(float degrees) {
    if (Store(localRotation, degrees)) PlacementChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    if (Store(localScale, s)) PlacementChanged();
}

Vector3 Transform::GetPosition() const {
    const Placement& p = Placed();
    return {p.world.tx, p.world.ty, p.worldZ};
}

void Transform::SetPosition(Vector3 world) {
    Vector2 local = world;
    float z = world.z;
    if (parent) {
        // Under a parent flattened by a zero scale, Inverse() gives the identity, so the world x
        // and y are stored as local ones.
        local = parent->LocalToWorld().Inverse().Apply(world);
        z -= parent->WorldZ();
    }
    SetLocalPosition({local.x, local.y, z});
}

// A plain sum of the angles up the chain, not wrapped: 350 under a parent at 20 gives 370.
float Transform::GetRotation() const {
    float r = localRotation;
    for (const Transform* p = parent; p; p = p->parent) r += p->localRotation;
    return r;
}

void Transform::SetRotation(float degrees) { SetLocalRotation(degrees - (parent ? parent->GetRotation() : 0.0f)); }

// Multiplies scales axis by axis and ignores rotation, so it is not exact when a rotated child
// sits under an unevenly scaled parent.
Vector3 Transform::GetLossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent; p; p = p->parent) s = Vector3::Scale(s, p->localScale);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Placement& p = Placed();
    const Vector2 w = p.world.Apply(local);
    return {w.x, w.y, local.z + p.worldZ};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = LocalToWorld().Inverse().Apply(world);
    return {l.x, l.y, world.z - WorldZ()};
}

Vector2 Transform::TransformVector(Vector2 local) const { return LocalToWorld().ApplyVector(local); }

// A transform counts as a child of itself, which is how SetParent also refuses to make one its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return true;
    if (newParent && newParent->IsChildOf(this)) return false;  // would make a cycle
    // World values and the active state must be read before the links change, since they depend on
    // the old parent.
    const Vector3 worldPos = GetPosition();
    const float worldRot = GetRotation();
    const Vector3 worldScale = GetLossyScale();
    World& world = GetGameObject()->GetWorld();
    const bool wasActive = GetGameObject()->ActiveInHierarchy();

    GetGameObject()->NoteLayoutChange();
    if (parent) {
        parent->GetGameObject()->NoteLayoutChildrenChange();
        parent->RemoveChild(this);
    } else {
        std::erase(world.roots, this);
    }
    parent = newParent;
    // Must follow the new link: the cached placement was folded through the old parent, and the
    // new one may itself be stale.
    PlacementChanged();
    ++world.activityChanges;  // the new parents decide whether it is active in the hierarchy
    if (parent) {
        parent->GetGameObject()->NoteLayoutChildrenChange();
        parent->children.push_back(this);
    } else {
        world.roots.push_back(this);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            const Vector3 ps = parent->GetLossyScale();
            // Turns world scale into local scale: 3 under a parent scale of 2 gives 1.5. Where the
            // parent's scale is near zero, the world value is kept undivided.
            auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
            SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            SetLocalScale(worldScale);
        }
    }
    if (parent && parent->GetGameObject()->IsKeptAcrossLoads()) {
        // Children of a kept object are kept with it.
        std::function<void(Transform*)> keep = [&](Transform* t) {
            t->GetGameObject()->keptAcrossLoads = true;
            for (Transform* c : t->children) keep(c);
        };
        keep(this);
    }
    OnHierarchyChanged();
    world.OnActiveChanged(GetGameObject(), wasActive);
    return true;
}

void Transform::RemoveChild(Transform* child) { std::erase(children, child); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

// An empty path returns this transform. There is no backtracking: for "A/B", if the first child
// named A has no B, the result is null even when a second A has one.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children)
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Iterates over a copy because each SetParent call erases the child from the original list.
    auto kids = children;
    for (Transform* child : kids) child->SetParent(nullptr, true);
}

const std::vector<Transform*>& Transform::Siblings() const {
    return parent ? parent->children : GetGameObject()->GetWorld().roots;
}

int Transform::GetSiblingIndex() const {
    const auto& list = Siblings();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = const_cast<std::vector<Transform*>&>(Siblings());
    const int was = GetSiblingIndex();
    std::erase(list, this);
    // Clamped after the removal, so the end is the shortened size: among three siblings, index 5
    // becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    GetGameObject()->NoteLayoutChange();
    if (parent) parent->GetGameObject()->NoteLayoutChildrenChange();
    // Walks in hierarchy order (the sprites' draw order) must see a move; a call that left the order as it
    // was (a toast put last that is last already) must not make every cache keyed on the count start over.
    if (index != was) GetGameObject()->GetWorld().NoteComponentChange();
}

// The count is one past the last index; SetSiblingIndex clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

}  // namespace Engine
