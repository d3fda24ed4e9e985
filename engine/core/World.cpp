#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeMemo.h"
#include "engine/platform/Settings.h"

namespace Engine {

namespace {
World* currentWorld = nullptr;
uint64_t nextSerial = 1;

// Counts the frame (or load, or shutdown) as running for as long as the scope lasts, exceptions included.
struct BusyScope {
    explicit BusyScope(int& c) : count(c) { ++count; }
    ~BusyScope() { --count; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    int& count;
};
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("no current World");
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

size_t World::NextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

namespace {
// What the world keeps of a component's dynamic type: a small number for the per-type lists' offset tables,
// and whether it is a Transform (which lives outside the component lists).
struct DynamicType {
    uint32_t number = 0;
    bool transform = false;
};

DynamicType DynamicTypeOf(Component* c) {
    static TypeMemo<DynamicType> memo;
    static uint32_t next = 0;
    return memo.Get(typeid(*c), [c] { return DynamicType{next++, dynamic_cast<Transform*>(c) != nullptr}; });
}

bool IsTransform(Component* c) { return DynamicTypeOf(c).transform; }

constexpr std::ptrdiff_t castUnknown = PTRDIFF_MAX;
constexpr std::ptrdiff_t castNone = PTRDIFF_MIN;
}  // namespace

const std::vector<World::TypeMatch>& World::CatchUp(size_t slot, CastFn cast) const {
    if (typeIndex.size() <= slot) typeIndex.resize(slot + 1);
    TypeIndex& index = typeIndex[slot];
    for (; index.scanned < components.size(); ++index.scanned) {
        Component* c = components[index.scanned];
        const uint32_t type = componentTypes[index.scanned];
        if (index.offsets.size() <= type) index.offsets.resize(type + 1, castUnknown);
        std::ptrdiff_t& offset = index.offsets[type];
        if (offset == castUnknown) {
            // The same for every component of this dynamic type: the searched type's place in its layout.
            void* t = cast(c);
            offset = t ? static_cast<char*>(t) - reinterpret_cast<char*>(c) : castNone;
        }
        if (offset != castNone) index.matches.push_back({c, reinterpret_cast<char*>(c) + offset});
    }
    return index.matches;
}

World::World(WorldConfig cfg)
    : config(std::move(cfg)), serial(nextSerial++), clock(config.fixedDelta), routines(clock), tasks(clock) {
    previous = currentWorld;
    currentWorld = this;
    previousTasks = TaskScheduler::Current();
    TaskScheduler::SetCurrent(&tasks);
    if (config.seed != 0) Random::Shared().Seed(config.seed);
    assets = config.assetsRoot.empty() ? std::make_unique<AssetFileSystem>()
                                       : std::make_unique<AssetFileSystem>(config.assetsRoot);
    resources = std::make_unique<Resources>(*assets);
    settings = std::make_unique<SettingsStore>(config.dataDir);
}

World::~World() {
    Shutdown();
    // Tasks still pending go now, while the world they may touch in their destructors still stands.
    tasks.DropAll();
    if (currentWorld == this) currentWorld = previous;
    if (TaskScheduler::Current() == &tasks) TaskScheduler::SetCurrent(previousTasks);
}

// ---- objects -------------------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent, bool rect) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), rect));
    GameObject* raw = object.get();
    raw->storageIndex = objects.size();
    objects.push_back(std::move(object));
    roots.push_back(raw->GetTransform());
    raw->sceneIndex = activeScene;
    if (parent) raw->GetTransform()->SetParent(parent, false);
    return raw;
}

void World::OnComponentAdded(Component* component) {
    ++componentChanges;
    const DynamicType type = DynamicTypeOf(component);
    if (type.transform) return;
    components.push_back(component);
    componentTypes.push_back(type.number);
    if (buildDepth > 0) pendingActivation.emplace_back(component);
    else ActivateComponent(component);
}

void World::BeginBuild() { ++buildDepth; }

void World::EndBuild() {
    if (--buildDepth > 0) return;
    // Creation hooks of a whole new tree run only now, so each may find its siblings and children by path.
    auto pending = std::move(pendingActivation);
    pendingActivation.clear();
    for (auto& ref : pending)
        if (Component* c = ref.Get()) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
    if (c->IsDoomed() || !c->gameObject->ActiveInHierarchy()) return;
    if (buildDepth > 0) {
        pendingActivation.emplace_back(c);
        return;
    }
    if (!c->awakened) {
        c->awakened = true;
        c->Awake();
    }
    if (c->enabled && !c->enabledCalled && c->gameObject->ActiveInHierarchy() && !c->IsDoomed()) {
        c->enabledCalled = true;
        c->OnEnable();
    }
}

void World::DeactivateComponent(Component* c) {
    if (c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
    }
}

void World::ActivateSubtree(Transform* t) {
    GameObject* go = t->GetGameObject();
    if (!go->activeSelf) return;
    // Those there now, by index: a hook may add components (which their addition activates), and none go
    // before the flush. Children are copied: a hook may move them.
    for (size_t i = 0, n = go->components.size(); i < n; ++i)
        if (Component* c = go->components[i].get(); !IsTransform(c)) ActivateComponent(c);
    auto children = t->Children();
    for (Transform* child : children) ActivateSubtree(child);
}

void World::DeactivateSubtree(Transform* t) {
    GameObject* go = t->GetGameObject();
    if (!go->activeSelf) return;  // was already inactive below this point
    for (size_t i = 0, n = go->components.size(); i < n; ++i) {
        Component* c = go->components[i].get();
        if (IsTransform(c)) continue;
        routines.StopAll(*c);  // deactivating an object stops its routines, as disabling a component does
        DeactivateComponent(c);
    }
    auto children = t->Children();
    for (Transform* child : children) DeactivateSubtree(child);
}

void World::OnActiveChanged(GameObject* object, bool wasActiveInHierarchy) {
    const bool now = object->ActiveInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (now) {
        ActivateSubtree(object->GetTransform());
    } else {
        // Walk as if it were still on. Its own flag is already false after SetActive(false), but stays true
        // when it went inactive by being moved under an inactive parent.
        const bool self = object->activeSelf;
        object->activeSelf = true;
        ++activityChanges;
        DeactivateSubtree(object->GetTransform());
        object->activeSelf = self;
        ++activityChanges;
    }
}

void World::OnEnabledChanged(Component* c) {
    ++componentChanges;
    if (c->enabled) {
        ActivateComponent(c);
        return;
    }
    routines.StopAll(*c);  // a disabled component runs no routines, as a deactivated object runs none
    DeactivateComponent(c);
}

void World::MarkDoomed(Transform* t) {
    GameObject* go = t->GetGameObject();
    go->doomed = true;
    go->NoteLayoutChange();
    for (auto& c : go->components) c->doomed = true;
    for (Transform* child : t->Children()) MarkDoomed(child);
}

void World::Destroy(Object* object) {
    if (!object || object->doomed) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkDoomed(go->GetTransform());
        pendingDestroy.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (IsTransform(c)) {
            Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject");
            return;
        }
        c->doomed = true;
        pendingDestroy.push_back(c);
    }
    componentsDirty = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->GetTransform()->Root();
    if (root != object->GetTransform()) Log::Warning("DontDestroyOnLoad applies to the root of " + object->Name());
    std::function<void(Transform*)> mark = [&](Transform* t) {
        t->GetGameObject()->keptAcrossLoads = true;
        for (Transform* child : t->Children()) mark(child);
    };
    mark(root);
}

void World::RunDestroyHooks(GameObject* object, std::vector<Handle>& owners) {
    // A child made under the object after its Destroy goes with it too: doomed now, so that the flush takes
    // its components out of the world's list before their memory goes.
    if (!object->doomed) MarkDoomed(object->GetTransform());
    // Children first: they go with their parent but before it.
    auto children = object->GetTransform()->Children();
    for (Transform* child : children) RunDestroyHooks(child->GetGameObject(), owners);
    owners.push_back(object->GetHandle());
    // By index to the end as it grows: a component a hook adds goes with the object, and gets its hooks and
    // leaves the world's lists like the others (a copy taken first would leave it listed after its memory went).
    for (size_t i = 0; i < object->components.size(); ++i)
        if (Component* c = object->components[i].get(); !IsTransform(c)) RunDestroyHooks(c, owners);
}

void World::RunDestroyHooks(Component* c, std::vector<Handle>& owners) {
    // Once only: a component destroyed on its own and with its object (or a child and its parent) in one
    // frame is met twice.
    if (c->destroyHooksRun) return;
    c->destroyHooksRun = true;
    // One added to its object after the object's Destroy goes with it: doomed here, or the world's lists
    // would keep it after its memory went.
    c->doomed = true;
    owners.push_back(c->GetHandle());
    routines.StopAll(*c);
    DeactivateComponent(c);
    if (c->awakened) c->OnDestroy();
}

void World::DropDoomedComponents() {
    // Where the doomed ones sit, so that each list's scan mark can move back by those before it.
    std::vector<size_t> gone = std::move(flushGone);
    gone.clear();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->doomed) gone.push_back(i);
    if (!gone.empty()) {
        const auto survivorsBefore = [&gone](size_t scanned) {
            return scanned - static_cast<size_t>(std::lower_bound(gone.begin(), gone.end(), scanned) - gone.begin());
        };
        for (TypeIndex& index : typeIndex) {
            std::erase_if(index.matches, [](const TypeMatch& m) { return m.component->doomed; });
            index.scanned = survivorsBefore(index.scanned);
        }
        for (HookList* list : {&startList, &updateList, &lateUpdateList, &guiList}) {
            std::erase_if(list->members, [](Component* c) { return c->doomed; });
            list->scanned = survivorsBefore(list->scanned);
        }
        size_t kept = 0;
        for (size_t i = 0; i < components.size(); ++i)
            if (!components[i]->doomed) {
                components[kept] = components[i];
                componentTypes[kept] = componentTypes[i];
                ++kept;
            }
        components.resize(kept);
        componentTypes.resize(kept);
    }
    flushGone = std::move(gone);
}

void World::CollectSubtree(Transform* t, std::vector<GameObject*>& out) {
    for (Transform* child : t->Children()) CollectSubtree(child, out);
    out.push_back(t->GetGameObject());
}

void World::FlushDestroyed() {
    if (pendingDestroy.empty()) return;
    // Handles, not pointers: an entry may be freed together with an ancestor before its own turn comes.
    // The lists are the world's, kept for their capacity; a nested flush would start with empty ones.
    std::vector<Dead> batch = std::move(flushBatch);
    std::vector<Object*> round = std::move(flushRound);
    std::vector<Handle> owners = std::move(flushOwners);
    batch.clear();
    // Destruction hooks (and the destructors of dropped tasks) may destroy more; those join this same flush.
    while (!pendingDestroy.empty()) {
        round.clear();
        round.swap(pendingDestroy);
        owners.clear();
        for (Object* o : round) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                RunDestroyHooks(go, owners);
                batch.push_back({go->GetHandle(), true});
            } else {
                auto* c = static_cast<Component*>(o);
                RunDestroyHooks(c, owners);
                batch.push_back({c->GetHandle(), false});
            }
        }
        // After every hook of the round, before any memory goes: a dropped frame's locals may still use it.
        tasks.DropOwnedBy(owners);
    }
    DropDoomedComponents();
    std::erase_if(pendingActivation, [](const Ref<Component>& r) { return !r || r->IsDoomed(); });
    componentsDirty = false;

    std::vector<GameObject*> subtree = std::move(flushSubtree);
    for (const Dead& dead : batch) {
        Object* o = HandleTable::Resolve(dead.handle);
        if (!o) continue;  // already freed with an ancestor
        if (!dead.isObject) {
            auto* c = static_cast<Component*>(o);
            c->gameObject->NoteLayoutChange();
            std::erase_if(c->gameObject->components, [c](auto& p) { return p.get() == c; });
            ++componentChanges;
            continue;
        }
        auto* go = static_cast<GameObject*>(o);
        Transform* t = go->GetTransform();
        if (Transform* p = t->GetParent()) {
            p->GetGameObject()->NoteLayoutChildrenChange();
            p->RemoveChild(t);
        } else {
            std::erase(roots, t);
        }
        subtree.clear();
        CollectSubtree(t, subtree);
        for (GameObject* victim : subtree) {
            const size_t index = victim->storageIndex;
            std::unique_ptr<GameObject> owned = std::move(objects[index]);
            if (index + 1 != objects.size()) {
                objects[index] = std::move(objects.back());
                objects[index]->storageIndex = index;
            }
            objects.pop_back();
            owned->GetTransform()->children.clear();
            owned->GetTransform()->parent = nullptr;
            owned->GetTransform()->PlacementChanged();
            ++activityChanges;  // its own destructors may still ask, and see it as a root now
        }
    }
    subtree.clear();
    flushSubtree = std::move(subtree);
    batch.clear();
    flushBatch = std::move(batch);
    round.clear();
    flushRound = std::move(round);
    owners.clear();
    flushOwners = std::move(owners);
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* root : roots) {
        GameObject* go = root->GetGameObject();
        if (go->Name() != first || !go->ActiveInHierarchy() || go->IsDoomed()) continue;
        if (slash == std::string_view::npos) return go;
        if (Transform* found = root->Find(path.substr(slash + 1)))
            if (found->GetGameObject()->ActiveInHierarchy()) return found->GetGameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects)
        if (o->tag == tag && o->ActiveInHierarchy() && !o->IsDoomed()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (o->tag == tag && o->ActiveInHierarchy() && !o->IsDoomed()) out.push_back(o.get());
    return out;
}

// ---- scenes --------------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders.emplace_back(std::move(name), std::move(builder));
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    auto json = resources->LoadJson("Scenes/Scenes");
    if (json && json->is_array())
        for (auto& n : *json)
            if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

void World::LoadScene(int index) {
    sceneLoadPending = true;
    pendingSceneIndex = index;
    pendingSceneName.clear();
}

void World::LoadScene(std::string name) {
    sceneLoadPending = true;
    pendingSceneIndex = -1;
    pendingSceneName = std::move(name);
}

void World::ClearSceneObjects() {
    for (Transform* root : std::vector<Transform*>(roots))
        if (!root->GetGameObject()->keptAcrossLoads) Destroy(root->GetGameObject());
    FlushDestroyed();
}

bool World::LoadSceneNow(int index) {
    auto names = SceneNames();
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Log::Error("Scene index " + std::to_string(index) + " is not in Scenes/Scenes (" +
                   std::to_string(names.size()) + " scenes)");
        return false;
    }
    if (busy > 0) {
        // Inside a frame (or a load or shutdown) the objects being updated must not go mid-loop.
        Log::Debug("LoadSceneNow inside a frame: scene " + names[static_cast<size_t>(index)] +
                   " loads at the end of the frame");
        LoadScene(index);
        return true;
    }
    return BuildScene(names[static_cast<size_t>(index)], index);
}

bool World::LoadSceneNow(const std::string& name) {
    if (busy > 0) {
        if (!HasScene(name)) {
            Log::Error("Scene \"" + name + "\" has no builder and no resource Scenes/" + name);
            return false;
        }
        Log::Debug("LoadSceneNow inside a frame: scene " + name + " loads at the end of the frame");
        LoadScene(name);
        return true;
    }
    auto names = SceneNames();
    auto it = std::find(names.begin(), names.end(), name);
    const int index = it == names.end() ? -1 : static_cast<int>(it - names.begin());
    return BuildScene(name, index);
}

bool World::HasScene(const std::string& name) const {
    auto builder = std::find_if(sceneBuilders.begin(), sceneBuilders.end(), [&](auto& p) { return p.first == name; });
    return builder != sceneBuilders.end() || resources->LoadJsonShared("Scenes/" + name) != nullptr;
}

bool World::BuildScene(const std::string& name, int index) {
    auto builder = std::find_if(sceneBuilders.begin(), sceneBuilders.end(), [&](auto& p) { return p.first == name; });
    std::shared_ptr<const Json> json;
    if (builder == sceneBuilders.end()) {
        json = resources->LoadJsonShared("Scenes/" + name);
        if (!json) {
            Log::Error("Scene \"" + name + "\" has no builder and no resource Scenes/" + name);
            return false;
        }
    }
    BusyScope scope(busy);  // a load or shutdown asked for by a hook of this one waits for the next frame's end
    ClearSceneObjects();
    activeScene = index;
    activeSceneName = name;
    BeginBuild();
    if (builder != sceneBuilders.end()) {
        builder->second(*this);
    } else {
        // Read in place: a conditional with a temporary on one side would copy the scene's whole tree.
        static const Json noObjects = Json::array();
        const auto listed = json->find("objects");
        const Json& objectsJson = listed != json->end() ? *listed : noObjects;
        for (auto& node : objectsJson) TemplateLoader::Build(*this, node, nullptr, "Scenes/" + name);
    }
    EndBuild();
    Log::Debug("Scene loaded: " + name);
    return true;
}

// ---- frame ---------------------------------------------------------------------------------------------

World::SystemId World::AddSystem(FramePhase phase, std::function<void()> tick) {
    const SystemId id = nextSystem++;
    systems.push_back({id, phase, std::move(tick)});
    phaseSystems[static_cast<size_t>(phase)].push_back(&systems.back());  // a deque's push_back moves no element
    return id;
}

void World::RemoveSystem(SystemId id) {
    for (auto& s : systems)
        if (s.id == id) s.removed = true;
}

void World::RunAtEndOfFrame(std::function<void()> action) { endOfFrame.push_back(std::move(action)); }

void World::RunPhase(FramePhase phase) {
    // Index loop: a system may add another; it runs from the next frame on.
    const std::vector<System*>& list = phaseSystems[static_cast<size_t>(phase)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (System* s = list[i]; !s->removed) s->tick();
}

void World::Step(double realSeconds) {
    if (suspended) return;
    RunFrame(realSeconds);
    if (shutdownPending) {
        shutdownPending = false;
        sceneLoadPending = false;
        Shutdown();
    } else if (sceneLoadPending) {
        sceneLoadPending = false;
        if (pendingSceneName.empty()) LoadSceneNow(pendingSceneIndex);
        else LoadSceneNow(pendingSceneName);
    }
}

void World::RefreshHookList(HookList& list, uint8_t emptyBit) {
    for (; list.scanned < components.size(); ++list.scanned) {
        Component* c = components[list.scanned];
        if (emptyBit ? !(c->emptyHooks & emptyBit) : !c->started) list.members.push_back(c);
    }
}

// Components made during the walk get their first call next frame: the list is only extended before it.
void World::RunHook(HookList& list, uint8_t emptyBit, void (Component::*hook)()) {
    RefreshHookList(list, emptyBit);
    const size_t count = list.members.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.members[i];
        if (c->started && !c->doomed && c->enabled && c->enabledCalled) (c->*hook)();
        if (!(c->emptyHooks & emptyBit)) list.members[kept++] = c;
    }
    list.members.resize(kept);
}

void World::RunFrame(double realSeconds) {
    BusyScope scope(busy);
    if (std::erase_if(systems, [](const System& s) { return s.removed; }) > 0) {
        for (auto& list : phaseSystems) list.clear();
        for (System& s : systems) phaseSystems[static_cast<size_t>(s.phase)].push_back(&s);
    }
    clock.BeginFrame(realSeconds);

    tasks.Drain();

    // Start runs before a component's first Update; one made during this loop starts in this loop too.
    {
        RefreshHookList(startList, 0);
        size_t kept = 0;
        for (size_t i = 0;; ++i) {
            if (i == startList.members.size()) RefreshHookList(startList, 0);
            if (i == startList.members.size()) break;
            Component* c = startList.members[i];
            if (!c->started && !c->doomed && c->awakened && c->IsActiveAndEnabled()) {
                c->started = true;
                c->Start();
            }
            if (!c->started) startList.members[kept++] = c;
        }
        startList.members.resize(kept);
    }

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);

    RunHook(updateList, Component::EmptyUpdate, &Component::Update);

    routines.Advance(RoutineScheduler::Pass::AfterUpdate);
    RunPhase(FramePhase::Animation);

    RunHook(lateUpdateList, Component::EmptyLateUpdate, &Component::LateUpdate);

    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);

    RunHook(guiList, Component::EmptyGUI, &Component::OnGUI);
    RunPhase(FramePhase::Overlay);

    routines.Advance(RoutineScheduler::Pass::EndOfFrame);
    // Swapped with the list kept from the last frame, so that neither gives up its capacity; an action queued
    // by one of these goes into endOfFrame and runs at the end of the next frame.
    std::vector<std::function<void()>> actions = std::move(endOfFrameRunning);
    actions.clear();
    actions.swap(endOfFrame);
    for (auto& a : actions) a();
    actions.clear();
    endOfFrameRunning = std::move(actions);

    FlushDestroyed();
}

void World::NotifyFocus(bool focused) {
    for (size_t i = 0; i < components.size(); ++i)
        if (!components[i]->doomed && components[i]->awakened) components[i]->OnApplicationFocus(focused);
    focusAway = !focused;
    UpdateSuspension();
}

void World::NotifyPause(bool paused) {
    for (size_t i = 0; i < components.size(); ++i)
        if (!components[i]->doomed && components[i]->awakened) components[i]->OnApplicationPause(paused);
    minimised = paused;
    UpdateSuspension();
}

void World::UpdateSuspension() {
    // Read at each change, so that switching the setting needs no restart.
    const bool wanted = (focusAway || minimised) && settings->GetInt(pauseOnFocusLossKey, 1) != 0;
    if (wanted == suspended) return;
    suspended = wanted;
    Log::Info(suspended ? "Game paused: the window is in the background" : "Game resumed");
    for (size_t i = 0; i < suspendHooks.size(); ++i) suspendHooks[i](suspended);
}

void World::Shutdown() {
    if (shutDown) return;
    if (busy > 0) {
        // Freeing everything under the update loop's feet would leave it walking freed components.
        Log::Debug("Shutdown inside a frame: it runs at the end of the frame");
        shutdownPending = true;
        return;
    }
    shutDown = true;
    BusyScope scope(busy);
    for (size_t i = 0; i < components.size(); ++i)
        if (!components[i]->doomed && components[i]->awakened) components[i]->OnApplicationQuit();
    for (Transform* root : std::vector<Transform*>(roots)) Destroy(root->GetGameObject());
    FlushDestroyed();
}

}  // namespace Engine
