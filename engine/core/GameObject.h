#pragma once
/// GameObject: a named, tagged node of the scene with a Transform (or RectTransform for UI) and components.
/// Created and owned by the World; hold one across frames only through Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeMemo.h"

namespace Engine {

class Component;
class Transform;
class RectTransform;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    /// Runs OnEnable/OnDisable (and first-time Awake) on every component whose activation in the hierarchy changes.
    void SetActive(bool value);

    Transform* GetTransform() const { return transform; }
    RectTransform* GetRectTransform() const;
    World& GetWorld() const { return *world; }
    /// Index of the scene that was active when the object was made (-1 before any scene loaded).
    int SceneIndex() const { return sceneIndex; }
    /// True once World::DontDestroyOnLoad marked it (or an ancestor it was parented under).
    bool IsKeptAcrossLoads() const { return keptAcrossLoads; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// Adds an already built component (the template loader uses this with the registry's factories).
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    /// First component of type T (a memoized dynamic type test over this object's few components).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first over this object and its descendants; inactive ones only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Finds a descendant by "/"-separated path relative to this object.
    GameObject* Find(std::string_view path) const;

    int ChildObjectCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;

    /// Calls the named callback on every component of this object that bound it; false if none did.
    bool SendMessage(std::string_view message) const;

    /// Layout dirty marks (LayoutMarks): whatever changes state a layout may read calls these; they count a
    /// change only while the Layout phase watches the object. Own state: rectangle, activity, components, a
    /// widget's preferred size. Children: which children it has and in what order (a layout group's object).
    void NoteLayoutChange() const;
    void NoteLayoutChildrenChange() const;
    /// Where it sits in its parent (not its size): what a group on the parent writes.
    void NoteLayoutPlacementChange() const;
    /// The Layout phase's tags (epoch from the world's LayoutMarks).
    void WatchLayout(uint32_t epoch) { layoutWatch = epoch; }
    void WatchLayoutChildren(uint32_t epoch) { layoutWatchChildren = epoch; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, bool rect);
    Component* Attach(std::unique_ptr<Component> component);

    World* world;
    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    int sceneIndex = 0;
    bool keptAcrossLoads = false;
    size_t storageIndex = 0;  // position in the World's object list
    uint32_t layoutWatch = 0, layoutWatchChildren = 0;  // LayoutMarks epochs; 0 is never current
    // ActiveInHierarchy as last walked, good while the world's activity count is still activeKnownAt (every
    // animator and selectable asks each frame; a walk up the parents each time was 5 % of a headless run).
    mutable uint64_t activeKnownAt = 0;
    mutable bool activeKnown = false;
    Transform* transform = nullptr;  // also components[0]
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Engine

namespace Engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0, n = ChildObjectCount(); i < n; ++i)
        if (T* found = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
        auto sub = ChildObject(i)->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace Engine

#include "engine/core/Transform.h"
