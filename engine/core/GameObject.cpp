/*
 * Keeps an object's components, its place in the active hierarchy and its layout marks consistent
 * with the World. Changes are written to the object first and reported to the world afterwards, so
 * hooks see the finished state. Hierarchy questions go through the Transform, which the
 * constructor creates as the first component and which stays valid as long as the object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& w, std::string n, bool rect) : world(&w), name(std::move(n)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    transform = t.get();
    transform->gameObject = this;
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the Transform (first) last.
    while (!components.empty()) components.pop_back();
}

RectTransform* GameObject::GetRectTransform() const { return transform->AsRect(); }

bool GameObject::ActiveInHierarchy() const {
    const uint64_t now = world->activityChanges;
    // The cached answer holds only while the world's count stands still, so whatever alters an
    // activeSelf flag or a parent link must move that count.
    if (activeKnownAt == now) return activeKnown;
    bool active = true;
    for (const Transform* t = transform; t; t = t->GetParent())
        if (!t->GetGameObject()->activeSelf) {
            active = false;
            break;
        }
    activeKnown = active;
    activeKnownAt = now;
    return active;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Read before the flag flips, because the world needs the old hierarchy state to tell whether
    // anything really changed: under an inactive parent it is false before and after.
    const bool was = ActiveInHierarchy();
    activeSelf = value;
    // Without this step ActiveInHierarchy would keep returning the value just cached for the old
    // state, here and in every descendant.
    ++world->activityChanges;
    NoteLayoutChange();
    world->OnActiveChanged(this, was);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer must be set before OnComponentAdded, since component code reaches its
    // object and world through it.
    raw->gameObject = this;
    components.push_back(std::move(component));
    NoteLayoutChange();
    world->OnComponentAdded(raw);
    return raw;
}

void GameObject::NoteLayoutChange() const {
    LayoutMarks& marks = world->GetLayoutMarks();
    // A tag from an earlier epoch no longer matches, so old watches lapse without being cleared
    // object by object.
    if (layoutWatch == marks.epoch) ++marks.changes;
}

void GameObject::NoteLayoutChildrenChange() const {
    LayoutMarks& marks = world->GetLayoutMarks();
    if (layoutWatchChildren == marks.epoch) ++marks.changes;
}

void GameObject::NoteLayoutPlacementChange() const {
    if (const Transform* parent = transform->GetParent()) parent->GetGameObject()->NoteLayoutChildrenChange();
}

int GameObject::ChildObjectCount() const { return transform->ChildCount(); }
GameObject* GameObject::ChildObject(int index) const { return transform->GetChild(index)->GetGameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* p = transform->GetParent();
    return p ? p->GetGameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

bool GameObject::SendMessage(std::string_view message) const {
    bool any = false;
    // Copy: a callback may add components.
    std::vector<Component*> own;
    for (auto& c : components) own.push_back(c.get());
    for (Component* c : own)
        if (c->InvokeMessage(message)) any = true;
    return any;
}

}  // namespace Engine
