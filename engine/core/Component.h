#pragma once
/// Component: behaviour attached to a GameObject. The engine calls its hooks in the frame order documented in
/// docs/ARCHITECTURE.md; game code never calls them itself.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class TemplateContext;

class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    /// Behaviour switch: a disabled component gets no Update, LateUpdate or OnGUI, and disabling it stops its
    /// routines (tasks it started run on).
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Starts a frame-stepped routine owned by this component. It runs at once up to its first wait. It stops
    /// when the component is destroyed or disabled, or its object deactivated; refused (0) while any holds.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Called by template instantiation with this component's serialized fields, after the whole tree exists
    /// and before any creation hook runs. Unknown fields are ignored; bad values should be logged, not thrown.
    virtual void Deserialize(const Json& fields, TemplateContext& context);

    /// Calls the named callback if this component bound one (animation events use this). Returns whether it did.
    bool InvokeMessage(std::string_view message);

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty per-frame hooks mark themselves when they run, so the world leaves the component out of
    // that hook's walk from then on (most components have no Update, LateUpdate or OnGUI).
    virtual void Update() { emptyHooks |= EmptyUpdate; }
    virtual void LateUpdate() { emptyHooks |= EmptyLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnGUI() { emptyHooks |= EmptyGUI; }

    /// Binds a named callback (an animation event name such as "OnAttackEnd") to a member of this component.
    void BindMessage(std::string name, std::function<void()> callback);

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awakened = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyHooksRun = false;
    enum : uint8_t { EmptyUpdate = 1, EmptyLateUpdate = 2, EmptyGUI = 4 };
    uint8_t emptyHooks = 0;
    std::vector<std::pair<std::string, std::function<void()>>> messages;
};

}  // namespace Engine

#include "engine/core/GameObject.h"
