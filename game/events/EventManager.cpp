#include "game/events/EventManager.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Korvane {

namespace {

std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

bool EventManager::IsOnMainThread() const {
    // The world's main thread, rather than the thread that happened to make the component: a post from a
    // worker can be the first access of the bus.
    return GetGameObject()->GetWorld().Tasks().IsMainThread();
}

void EventManager::QueueMessage(EventMessagePtr msg) {
    if (!msg) return;
    std::lock_guard lock(queueMutex);
    _messageQueue.push_back(std::move(msg));
}

void EventManager::TriggerMessage(EventMessagePtr msg) { QueueMessage(std::move(msg)); }

size_t EventManager::QueuedCount() const {
    std::lock_guard lock(queueMutex);
    return _messageQueue.size();
}

std::optional<EventMessagePtr> EventManager::TryDequeue() {
    std::lock_guard lock(queueMutex);
    if (_messageQueue.empty()) return std::nullopt;
    EventMessagePtr msg = std::move(_messageQueue.front());
    _messageQueue.pop_front();
    return msg;
}

void EventManager::Update() {
    int64_t elapsedMs = 0;
    int handled = 0;
    while (QueuedCount() > 0) {
        // Tested before each message: one message always goes, and a long listener may overrun the budget.
        if (elapsedMs >= MaxExecutionTimePreUpdate) {
            Engine::Log::Debug("Reached max execution limit in one frame, used " + std::to_string(elapsedMs) +
                               "ms, " + std::to_string(handled) + " message handled, " +
                               std::to_string(QueuedCount()) + " remaining");
            return;
        }
        std::optional<EventMessagePtr> msg = TryDequeue();
        if (!msg) continue;
        // Outside the stopwatch: watching the traffic must not change how much of it a frame delivers.
        if (const DeliveryObserver& observer = Observer()) observer(**msg);
        _messageLoopWatch.Restart();
        bool failed = false;
        try {
            HandleMessage(*msg);
        } catch (...) {
            // Only an asynchronous handler's own error gets here. It ends this frame's delivery, as the rest of
            // the queue waits for the next frame; letting it leave the frame would take the whole game down.
            Engine::Log::Error("error when call async handlers of msg" + (*msg)->ToString());
            Engine::Log::Error(DescribeError(std::current_exception()));
            failed = true;
        }
        _messageLoopWatch.Stop();
        ++handled;
        elapsedMs += _messageLoopWatch.ElapsedMilliseconds();
        if (failed) return;
    }
}

void EventManager::HandleMessage(const EventMessagePtr& msg) {
    TriggerNormalListeners(msg);
    TriggerAsyncHandlers(msg);
}

void EventManager::TriggerNormalListeners(const EventMessagePtr& msg) {
    ListenerList listeners;
    {
        std::lock_guard lock(listenersMutex);
        auto found = _eventListeners.find(msg->Type);
        if (found == _eventListeners.end()) return;
        // Held, not shared with changes: listeners added or removed during this loop affect later messages only.
        listeners = found->second;
    }
    if (dynamic_cast<const GameEvent*>(msg.get())) {
        Engine::OrderedJson json = msg->ToJson();
        Engine::Log::Debug(json.is_null() ? std::string() : json.dump());
    }
    const std::vector<EventCallback>& list = *listeners;
    bool sawExpired = false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        // A receiver whose object is gone is never called, even when nobody removed its listener.
        if (list[i].Expired()) {
            sawExpired = true;
            continue;
        }
        try {
            list[i](*msg);
        } catch (...) {
            Engine::Log::Error("error when trigger msg" + msg->ToString() + "[" + std::to_string(i) + "]");
            Engine::Log::Error(DescribeError(std::current_exception()));
        }
    }
    if (sawExpired) DropExpiredListeners(msg->Type);
}

void EventManager::DropExpiredListeners(const std::string& name) {
    std::lock_guard lock(listenersMutex);
    auto found = _eventListeners.find(name);
    if (found == _eventListeners.end() || !found->second) return;
    // The current list, not the one delivered from: listeners may have changed it meanwhile.
    auto kept = std::make_shared<std::vector<EventCallback>>();
    for (const EventCallback& callback : *found->second)
        if (!callback.Expired()) kept->push_back(callback);
    found->second = std::move(kept);
}

void EventManager::SetDeliveryObserver(DeliveryObserver observer) { Observer() = std::move(observer); }

EventManager::DeliveryObserver& EventManager::Observer() {
    static DeliveryObserver observer;
    return observer;
}

size_t EventManager::ListenerCount(const std::string& name) const {
    std::lock_guard lock(listenersMutex);
    auto found = _eventListeners.find(name);
    return found == _eventListeners.end() || !found->second ? 0 : found->second->size();
}

void EventManager::TriggerAsyncHandlers(const EventMessagePtr& msg) {
    std::shared_ptr<EventHandlers> handlers;
    {
        std::lock_guard lock(asyncMutex);
        const EventMessage& message = *msg;
        auto found = _asyncEventHandlers.find(std::type_index(typeid(message)));
        if (found == _asyncEventHandlers.end()) return;
        handlers = found->second;
    }
    handlers->Call(msg);
}

void EventManager::AddAsyncHandler(std::type_index type, const AsyncEventHandler& wrapper) {
    std::shared_ptr<EventHandlers> handlers;
    {
        std::lock_guard lock(asyncMutex);
        auto& slot = _asyncEventHandlers[type];
        if (!slot) slot = std::make_shared<EventHandlers>();
        handlers = slot;
    }
    handlers->AddHandler(wrapper);
}

void EventManager::RemoveAsyncEventListener(std::type_index type, const AsyncEventHandler& wrapper) {
    std::shared_ptr<EventHandlers> handlers;
    {
        std::lock_guard lock(asyncMutex);
        auto found = _asyncEventHandlers.find(type);
        if (found == _asyncEventHandlers.end()) return;
        handlers = found->second;
    }
    handlers->RemoveHandler(wrapper);
}

bool EventManager::AddEventListenerByName(const std::string& name, const EventCallback& callback) {
    if (!IsOnMainThread()) {
        Engine::Log::Error("Add Event Listener should be called on main thread");
        return false;
    }
    if (!callback) return false;
    std::lock_guard lock(listenersMutex);
    ListenerList& slot = _eventListeners[name];
    if (slot) {
        for (const EventCallback& existing : *slot) {
            if (existing == callback) {
                Engine::Log::Debug("The event handler for message " + name + " has already registered.");
                return false;
            }
        }
    }
    // Listeners whose receivers are gone are left out of the new list while it is being copied anyway.
    auto grown = std::make_shared<std::vector<EventCallback>>();
    if (slot)
        for (const EventCallback& existing : *slot)
            if (!existing.Expired()) grown->push_back(existing);
    grown->push_back(callback);
    slot = std::move(grown);
    return true;
}

void EventManager::RemoveEventListenerByName(const std::string& name, const EventCallback& callback) {
    if (!IsOnMainThread()) Engine::Log::Error("Remove Event Listener should be called on main thread");
    std::lock_guard lock(listenersMutex);
    auto found = _eventListeners.find(name);
    if (found == _eventListeners.end() || !found->second) return;
    const std::vector<EventCallback>& list = *found->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == callback) {
            auto shrunk = std::make_shared<std::vector<EventCallback>>(list);
            shrunk->erase(shrunk->begin() + static_cast<std::ptrdiff_t>(i));
            found->second = std::move(shrunk);
            return;
        }
    }
}

}  // namespace Korvane
