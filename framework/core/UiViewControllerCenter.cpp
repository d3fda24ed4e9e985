/*
 * Queues UI events by name for delivery once per frame, and creates, caches and closes view
 * controllers by type. TriggerUiEvent only appends to a queue; the driver object's Update calls
 * HandleEvents, which pops events in posting order and passes each to the handler set stored under
 * its key. Separate mutexes guard the queue and the map of sets, and neither is held while
 * handlers run. The controller lists have no lock, so they must stay on one thread.
 */
#include "framework/core/UiViewControllerCenter.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/ViewControllerBase.h"

namespace Korvane::UIFrameWork {

void UiViewControllerCenterHolder::Update() {
    if (!Center) return;
    // A failing handler ends this frame's delivery; the frame itself goes on.
    try {
        Center->HandleEvents();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("UI event handler failed: ") + e.what());
    } catch (...) {
        Engine::Log::Error("UI event handler failed");
    }
}

UiViewControllerCenter::UiViewControllerCenter() {
    // Without a current world there is no driver object, so events wait until HandleEvents is
    // called directly.
    if (!Engine::World::HasCurrent()) return;
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* go = world.CreateGameObject("UiViewControllerCenter");
    go->AddComponent<UiViewControllerCenterHolder>()->Center = this;
    world.DontDestroyOnLoad(go);
    _driver = go;
}

UiViewControllerCenter::~UiViewControllerCenter() {
    // Controllers and the driver may outlive a replaced centre by a frame; they must not call back into it.
    for (auto& ref : _made)
        if (ViewControllerBase* c = ref.Get()) c->DetachFromCenter(this);
    if (Engine::GameObject* go = _driver.Get()) {
        if (auto* holder = go->GetComponent<UiViewControllerCenterHolder>()) holder->Center = nullptr;
        go->GetWorld().Destroy(go);
    }
}

// ---- events -------------------------------------------------------------------------------------------

void UiViewControllerCenter::RegisterUiEventHandler(const std::string& eventKey, UiEventHandler handler) {
    std::shared_ptr<EventHandler> set;
    {
        // The lock covers only the lookup. The addition then waits inside the set for its next
        // Call, so a handler registered after an event was posted but before its delivery still
        // receives it.
        std::lock_guard guard(_eventHandlersLock);
        auto& slot = _eventHandlers[eventKey];
        if (!slot) slot = std::make_shared<EventHandler>();
        set = slot;
    }
    set->AddHandler(std::move(handler));
}

void UiViewControllerCenter::UnRegisterUiEventHandler(const std::string& eventKey, UiEventHandler handler) {
    if (auto set = FindHandlerSet(eventKey)) set->RemoveHandler(std::move(handler));
}

void UiViewControllerCenter::TriggerUiEvent(const std::string& eventKey, UiEventArgs arg) {
    // all_of is true for an empty range, so an empty key is dropped along with one made of spaces.
    // The unsigned char parameter keeps isspace from getting a negative value, which is undefined.
    if (std::all_of(eventKey.begin(), eventKey.end(), [](unsigned char c) { return std::isspace(c); })) return;
    // Debug, not info: a line per event swamped the log file of a long session (tens of MB).
    Engine::Log::Debug("<color=green>UI Event: " + eventKey + " " + arg.ToString() + "</color>");
    std::lock_guard guard(_queueLock);
    _uiEventQueue.push_back({eventKey, std::move(arg)});
}

std::shared_ptr<EventHandler> UiViewControllerCenter::FindHandlerSet(const std::string& eventKey) {
    std::lock_guard guard(_eventHandlersLock);
    auto it = _eventHandlers.find(eventKey);
    return it == _eventHandlers.end() ? nullptr : it->second;
}

void UiViewControllerCenter::SetDeliveryObserver(DeliveryObserver observer) { Observer() = std::move(observer); }

UiViewControllerCenter::DeliveryObserver& UiViewControllerCenter::Observer() {
    static DeliveryObserver observer;
    return observer;
}

size_t UiViewControllerCenter::QueuedEventCount() const {
    std::lock_guard guard(_queueLock);
    return _uiEventQueue.size();
}

void UiViewControllerCenter::HandleEvents() {
    // A handler that somehow delivers again would take its own set's lock twice; the outer pass delivers anyway.
    if (_delivering) return;
    _delivering = true;
    // Clears the flag on every way out, also when a handler throws; left set, it would make each
    // later call return at once.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_delivering};
    for (;;) {
        UiEventCall call;
        {
            // The event is popped under the lock but delivered after its release, so a handler can
            // call TriggerUiEvent without deadlock. What it posts joins the back of the queue and
            // is reached by this same loop.
            std::lock_guard guard(_queueLock);
            if (_uiEventQueue.empty()) return;
            call = std::move(_uiEventQueue.front());
            _uiEventQueue.pop_front();
        }
        if (const DeliveryObserver& observer = Observer()) observer(call.EventKey, call.Args);
        if (auto set = FindHandlerSet(call.EventKey)) set->Call(call.Args);
    }
}

// ---- controllers --------------------------------------------------------------------------------------

Engine::GameObject* UiViewControllerCenter::Holder() {
    if (Engine::GameObject* go = _holder.Get(); go && !go->IsDoomed()) return go;
    Engine::GameObject* go = Engine::World::Current().CreateGameObject("ViewControllerHolder");
    _holder = go;
    return go;
}

ViewControllerBase* UiViewControllerCenter::FindLive(std::type_index type) const {
    for (auto& [t, ref] : _cacheViewControllers)
        if (t == type) {
            ViewControllerBase* c = ref.Get();
            return c && !c->IsDoomed() ? c : nullptr;
        }
    return nullptr;
}

// A null controller drops every entry of the type. Otherwise an entry goes only if it refers to
// that controller or to a dead one, so a late Exit leaves a newer live controller of the same type
// cached.
void UiViewControllerCenter::Forget(std::type_index type, const ViewControllerBase* controller) {
    std::erase_if(_cacheViewControllers, [&](auto& entry) {
        return entry.first == type && (!controller || entry.second.Get() == controller || !entry.second);
    });
}

ViewControllerBase* UiViewControllerCenter::NewViewController(const ViewControllerClass& type) {
    Engine::GameObject* go = Engine::World::Current().CreateGameObject(type.Name, Holder()->GetTransform());
    ViewControllerBase* controller = type.Attach(go);
    controller->SetViewEventCenter(this);
    controller->UiViewCenter = UIComponentProvider::ViewCenter();
    // The callback holds a raw pointer to this centre, so the destructor has it cleared through
    // DetachFromCenter.
    controller->ExitCallback.push_back([this, key = type.Type, controller] { Forget(key, controller); });
    _made.emplace_back(controller);
    std::erase_if(_made, [](const Engine::Ref<ViewControllerBase>& r) { return !r; });
    controller->Init();
    // Cached only once Init has returned: if Init throws, FindLive does not hand out the
    // half-built controller.
    _cacheViewControllers.emplace_back(type.Type, controller);
    return controller;
}

ViewControllerBase* UiViewControllerCenter::GetViewControllerOf(const ViewControllerClass& type) {
    if (ViewControllerBase* live = FindLive(type.Type)) return live;
    // FindLive stops at the first entry of a type, so a stale one must go before a new one is
    // appended behind it.
    Forget(type.Type, nullptr);
    return NewViewController(type);
}

Engine::Task<> UiViewControllerCenter::CloseAssignViewControllerOf(std::type_index type) {
    if (ViewControllerBase* live = FindLive(type)) live->Exit();
    co_return;
}

Engine::Task<> UiViewControllerCenter::CloseExceptViewControllerOf(std::type_index type) {
    // When the controller to keep is not live, nothing is closed.
    if (!FindLive(type)) co_return;
    // Types are copied first because Exit runs the callback that erases from the cache. With A, B,
    // C cached and B kept, C exits before A; each is looked up again, since one Exit may already
    // have closed another.
    std::vector<std::type_index> others;
    for (auto& entry : _cacheViewControllers)
        if (entry.first != type) others.push_back(entry.first);
    for (auto it = others.rbegin(); it != others.rend(); ++it)
        if (ViewControllerBase* c = FindLive(*it)) c->Exit();
    co_return;
}

}  // namespace Korvane::UIFrameWork
