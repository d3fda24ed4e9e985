#pragma once
/// World: owns every game object, runs the frame, loads scenes, and holds the per-run services (clock,
/// routines, tasks, content, settings). One World is current at a time; the app and each test make their own.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutMarks.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TaskScheduler.h"

namespace Engine {

class AssetFileSystem;
class Resources;
class SettingsStore;

/// The fixed stages of one frame (see docs/ARCHITECTURE.md). Systems of other engine modules hook into the
/// phases; components get their hooks between them.
enum class FramePhase {
    Input,      // platform events, pointer dispatch (after task continuations and Start)
    Physics,    // contact detection, before Update so hits of this frame are seen in it
    Animation,  // animators and tweens, after Update and routines
    Layout,     // UI layout, after LateUpdate
    Render,     // world and UI drawing
    Overlay,    // immediate-mode overlay, after OnGUI
    Count
};

struct WorldConfig {
    double fixedDelta = 0;      ///< seconds per frame; 0 for real time
    std::string assetsRoot;     ///< folder holding the game's content; empty: no content
    std::string dataDir;        ///< persistent-data folder; empty: no settings file
    uint64_t seed = 0;          ///< for the shared random source; 0 leaves it seeded from the clock
};

class World {
    friend class Transform;
    friend class GameObject;
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world (the most recently made one that still lives).
    static World& Current();
    static bool HasCurrent();

    // ---- objects --------------------------------------------------------------------------------------
    /// Makes a new active object under parent (or as a root). rect: give it a RectTransform (UI).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool rect = false);
    /// Dooms an object (with its subtree) or a single component; it goes at the end of the frame.
    void Destroy(Object* object);
    void Destroy(const Ref<GameObject>& object) { if (object) Destroy(object.Get()); }
    /// Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// Active object by "/"-separated path from a root ("UIRoot/Canvas/Main").
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypeMatch& m : MatchesOf<T>())
            if (!m.component->IsDoomed() && (includeInactive || m.component->IsActiveAndEnabled()))
                return static_cast<T*>(m.cast);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypeMatch& m : MatchesOf<T>())
            if (!m.component->IsDoomed() && (includeInactive || m.component->IsActiveAndEnabled()))
                out.push_back(static_cast<T*>(m.cast));
        return out;
    }
    const std::vector<Transform*>& Roots() const { return roots; }
    size_t ObjectCount() const { return objects.size(); }

    // ---- scenes ---------------------------------------------------------------------------------------
    /// Code-built scenes (test galleries, fallbacks) take precedence over Scenes/<name> files.
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Scene names by index, from the resource "Scenes/Scenes" (a JSON array of names).
    std::vector<std::string> SceneNames() const;
    /// Loads at the end of this frame: every object not kept across loads goes, then the scene is built.
    void LoadScene(int index);
    void LoadScene(std::string name);
    /// Loads at once between frames (start-up, tests). Called inside a frame (from a hook, a routine, a task, an
    /// end-of-frame action) or from a load's own hooks, it loads at the end of the frame as LoadScene does.
    /// False with a logged error when the scene does not exist.
    bool LoadSceneNow(int index);
    bool LoadSceneNow(const std::string& name);
    int ActiveSceneIndex() const { return activeScene; }
    const std::string& ActiveSceneName() const { return activeSceneName; }

    // ---- frame ----------------------------------------------------------------------------------------
    /// Runs one frame; realSeconds is the wall time since the last one (ignored under a fixed step).
    void Step(double realSeconds = 0);
    using SystemId = int;
    SystemId AddSystem(FramePhase phase, std::function<void()> tick);
    void RemoveSystem(SystemId id);
    /// Runs at the end of the current frame (after end-of-frame routines, before destruction).
    void RunAtEndOfFrame(std::function<void()> action);

    /// The window gained or lost the focus, was minimised or restored: components hear it, and the world is
    /// suspended while the focus is away or the window minimised, unless the setting "PauseOnFocusLoss" is 0.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    /// While suspended, Step runs no frame: the clock, the battle, tweens, routines and tasks stand still.
    bool IsSuspended() const { return suspended; }
    /// Called with true when the world becomes suspended and false when it goes on (the sound pauses).
    /// @warning The hook must live as long as the world, or the world's own systems must own its owner.
    void AddSuspendHook(std::function<void(bool)> hook) { suspendHooks.push_back(std::move(hook)); }
    static constexpr const char* pauseOnFocusLossKey = "PauseOnFocusLoss";
    /// Asks the app to stop after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    /// Calls OnApplicationQuit everywhere, then destroys every object (their destruction hooks run). Called
    /// inside a frame (or a load), it runs at the end of the frame instead, after the destruction flush, and a
    /// scene load asked for in the same frame is dropped.
    void Shutdown();

    // ---- services -------------------------------------------------------------------------------------
    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    RoutineScheduler& Routines() { return routines; }
    TaskScheduler& Tasks() { return tasks; }
    AssetFileSystem& Assets() const { return *assets; }
    Resources& GetResources() const { return *resources; }
    SettingsStore& Settings() const { return *settings; }
    const WorldConfig& Config() const { return config; }
    /// Unique per World made in this process (singletons use it to tell one run from the next).
    uint64_t Serial() const { return serial; }
    /// The Layout phase's watch tags and change count (LayoutMarks).
    LayoutMarks& GetLayoutMarks() { return layoutMarks; }

    // ---- used by GameObject, Component and the template loader -----------------------------------------
    void BeginBuild();
    void EndBuild();
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component* component);

    /// Moves on with every change that can alter what a walk up an object's parents finds: activity,
    /// parents, components added, enabled, disabled or removed, and what components tell with
    /// NoteComponentChange (a sibling moved, for the walks in hierarchy order). An answer cached from such a
    /// walk holds while it stays the same.
    uint64_t HierarchyChanges() const { return activityChanges + componentChanges; }
    /// For a component whose settings others read by walking up to it (a canvas group's interactable).
    void NoteComponentChange() { ++componentChanges; }

private:
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void ActivateSubtree(Transform* t);
    void DeactivateSubtree(Transform* t);
    void MarkDoomed(Transform* t);
    void FlushDestroyed();
    void RunDestroyHooks(GameObject* object, std::vector<Handle>& owners);
    void RunDestroyHooks(Component* component, std::vector<Handle>& owners);
    void RunPhase(FramePhase phase);
    /// Steps 1 to 11 of the frame; Step adds the deferred shutdown or scene load.
    void RunFrame(double realSeconds);
    bool BuildScene(const std::string& name, int index);
    bool HasScene(const std::string& name) const;
    void ClearSceneObjects();

    WorldConfig config;
    uint64_t serial;
    LayoutMarks layoutMarks;
    // Moves on with every change of an object's own activity or of a parent: cached ActiveInHierarchy
    // answers (GameObject) hold only while it stays. Starts at 1, which no new object has seen.
    uint64_t activityChanges = 1;
    // Moves on with every component added, enabled, disabled or removed, and every NoteComponentChange.
    uint64_t componentChanges = 0;
    World* previous = nullptr;
    Clock clock;
    RoutineScheduler routines;
    TaskScheduler tasks;
    TaskScheduler* previousTasks = nullptr;
    std::unique_ptr<AssetFileSystem> assets;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SettingsStore> settings;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Component*> components;  // every non-Transform component, in creation order

    // The components of one type (or interface), in creation order, kept per type so that a search by type
    // looks at each component once rather than on every call: new components are taken in when the next search
    // comes, and the destruction flush drops the ones it frees from every list.
    struct TypeMatch {
        Component* component;
        void* cast;  // the component as the searched type, which need not derive from Component
    };
    struct TypeIndex {
        std::vector<TypeMatch> matches;
        size_t scanned = 0;  // components[0, scanned) have been looked at
        // By dynamic type (componentTypes): where the searched type sits in it, worked out by the first
        // component of that type, so later ones cost an array read instead of a dynamic_cast.
        std::vector<std::ptrdiff_t> offsets;
    };
    using CastFn = void* (*)(Component*);
    template <class T>
    static void* CastTo(Component* c) {
        return static_cast<void*>(dynamic_cast<T*>(c));
    }
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<TypeMatch>& MatchesOf() const {
        const size_t slot = TypeSlot<T>();
        if (slot < typeIndex.size() && typeIndex[slot].scanned == components.size()) return typeIndex[slot].matches;
        return CatchUp(slot, &CastTo<T>);
    }
    /// Takes the components made since the last search for this type into its list.
    const std::vector<TypeMatch>& CatchUp(size_t slot, CastFn cast) const;
    mutable std::vector<TypeIndex> typeIndex;

    // The components one per-frame hook still visits, in creation order: those not yet started for Start,
    // those whose hook is not the empty base one for the others. Kept as the type index is (new components
    // joined at the next walk, the flush drops what it frees), and thinned as the walk learns.
    struct HookList {
        std::vector<Component*> members;
        size_t scanned = 0;
    };
    void RefreshHookList(HookList& list, uint8_t emptyBit);
    void RunHook(HookList& list, uint8_t emptyBit, void (Component::*hook)());
    /// Takes the doomed components out of components and of every list that follows it.
    void DropDoomedComponents();
    static void CollectSubtree(Transform* t, std::vector<GameObject*>& out);
    HookList startList, updateList, lateUpdateList, guiList;
    std::vector<uint32_t> componentTypes;  // beside components: a number per dynamic type (process-wide)
    // Kept between frames so that their capacity is: the end-of-frame actions being run, the flush's lists.
    std::vector<std::function<void()>> endOfFrameRunning;
    struct Dead {
        Handle handle;
        bool isObject;
    };
    std::vector<Dead> flushBatch;
    std::vector<Object*> flushRound;
    std::vector<Handle> flushOwners;
    std::vector<GameObject*> flushSubtree;
    std::vector<size_t> flushGone;
    std::vector<Object*> pendingDestroy;
    std::vector<std::function<void()>> endOfFrame;
    int buildDepth = 0;
    std::vector<Ref<Component>> pendingActivation;
    bool componentsDirty = false;

    struct System {
        SystemId id;
        FramePhase phase;
        std::function<void()> tick;
        bool removed = false;
    };
    // A deque, so that a system added while another runs never moves the running one; removal only marks,
    // and the list is compacted at the start of the next frame.
    std::deque<System> systems;
    // Each phase's systems in the order they were added, so that a phase visits only its own; rebuilt when the
    // start of a frame compacts the deque.
    std::array<std::vector<System*>, static_cast<size_t>(FramePhase::Count)> phaseSystems;
    SystemId nextSystem = 1;

    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders;
    int activeScene = -1;
    std::string activeSceneName;
    bool sceneLoadPending = false;
    int pendingSceneIndex = -1;
    std::string pendingSceneName;
    bool quitRequested = false;
    bool focusAway = false;
    bool minimised = false;
    bool suspended = false;
    std::vector<std::function<void(bool)>> suspendHooks;
    void UpdateSuspension();
    bool shutDown = false;
    bool shutdownPending = false;
    int busy = 0;  // inside Step, a scene build or Shutdown: loads and shutdowns asked for then are deferred
};

/// Shorthands for the current world's clock, as components read it.
namespace Time {
inline float DeltaTime() { return World::Current().GetClock().DeltaTime(); }
inline float UnscaledDeltaTime() { return World::Current().GetClock().UnscaledDeltaTime(); }
inline double TimeSinceStart() { return World::Current().GetClock().Time(); }
inline uint64_t FrameCount() { return World::Current().GetClock().FrameCount(); }
}  // namespace Time

/// Destroys at the end of the frame (shorthand for World::Current().Destroy).
inline void Destroy(Object* object) { World::Current().Destroy(object); }

}  // namespace Engine
