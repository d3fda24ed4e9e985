#pragma once
/// The three singleton shapes the game's managers and the UI framework's centres are built on.
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Engine {

/// Base of every game manager component (derive as `class BulletManager : public SingletonComponent<BulletManager>`).
/// Instance(): nothing once the registered instance was destroyed; else the registered one; else, under a lock,
/// the existing T found in the loaded scenes, or a new object named after T (kept across scene loads) with a T.
/// A second T destroys its own object when created. Destroying the registered one clears the registration and
/// sets the destroyed flag.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance() {
        if (!World::HasCurrent()) return nullptr;
        if (destroyed && destroyedIn == World::Current().Serial()) return nullptr;
        if (T* live = instance.Get()) return live;
        std::lock_guard lock(Mutex());
        if (T* live = instance.Get()) return live;
        World& world = World::Current();
        if (T* found = world.FindObjectOfType<T>(true)) {
            Register(found);
            return found;
        }
        GameObject* go = world.CreateGameObject(TypeName());
        world.DontDestroyOnLoad(go);
        T* made = go->AddComponent<T>();  // its creation hook registers it
        if (!instance) Register(made);
        return made;
    }
    static bool HasInstance() { return static_cast<bool>(instance); }
    /// True once the registered instance was destroyed in the current world (a new world starts afresh).
    static bool IsDestroyed() {
        return destroyed && World::HasCurrent() && destroyedIn == World::Current().Serial();
    }

    /// Name of the object made for the singleton: the simple name of T.
    static std::string TypeName() { return SimpleTypeName<T>(); }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* live = instance.Get(); live && live != self) {
            GetGameObject()->GetWorld().Destroy(GetGameObject());
            duplicate = true;
            return;
        }
        Register(self);
        OnSingletonAwake();
    }
    void OnDestroy() override {
        if (duplicate) return;
        if (instance.Get() == static_cast<T*>(this)) {
            instance.Reset();
            destroyed = true;
            destroyedIn = GetGameObject()->GetWorld().Serial();
        }
        OnSingletonDestroy();
    }
    /// Creation and destruction hooks for the derived manager (Awake/OnDestroy are taken by the singleton rules).
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}
    bool IsDuplicate() const { return duplicate; }

private:
    static void Register(T* t) {
        instance = Ref<T>(t);
        destroyed = false;
        GameObject* go = t->GetGameObject();
        go->GetWorld().DontDestroyOnLoad(go);
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    inline static Ref<T> instance;
    inline static bool destroyed = false;
    inline static uint64_t destroyedIn = 0;
    bool duplicate = false;
};

/// An explicitly created holder: Create() builds a T (its constructor may be private if T befriends
/// UiSingleton<T>) and replaces any earlier one; Instance() is the stored one or nullptr; Destroy() forgets it.
template <class T>
class UiSingleton {
public:
    static T* Create() {
        holder().reset(new T());
        return holder().get();
    }
    static T* Instance() { return holder().get(); }
    static void Destroy() { holder().reset(); }

private:
    static std::unique_ptr<T>& holder() {
        static std::unique_ptr<T> h;
        return h;
    }
};

/// The single T, made with its public parameterless constructor on first use.
template <class T>
class PlainSingleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Engine
