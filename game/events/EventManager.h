#pragma once
/// The battle event bus: a persistent singleton component that queues messages from any thread and delivers
/// them on the main thread once per frame, oldest first, within a 10 ms budget of listener time.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Singletons.h"
#include "engine/core/Stopwatch.h"
#include "game/events/IEventManager.h"

namespace Korvane {

class EventManager final : public Engine::SingletonComponent<EventManager>, public IEventManager {
public:
    /// Listener time allowed per frame, in milliseconds (each delivery counted in whole, truncated ms).
    static constexpr int64_t MaxExecutionTimePreUpdate = 10;
    /// Declared beside the budget; the number of messages per frame is not limited.
    static constexpr int32_t MaxHandleMessagePreUpdate = 10;

    void QueueMessage(EventMessagePtr msg) override;
    void TriggerMessage(EventMessagePtr msg) override;
    void RemoveAsyncEventListener(std::type_index type, const AsyncEventHandler& wrapper) override;

    /// Messages waiting for delivery.
    size_t QueuedCount() const;
    bool IsOnMainThread() const;
    /// Normal listeners registered under a class name (expired ones count until a delivery drops them).
    size_t ListenerCount(const std::string& name) const;

    /// Called on the main thread with every message as it is taken from the queue, before its listeners.
    using DeliveryObserver = std::function<void(const EventMessage&)>;
    /// A process-wide diagnostic hook (the --trace writer), like a log sink: one slot for every bus; an empty
    /// function clears it. Set it on the main thread between frames.
    static void SetDeliveryObserver(DeliveryObserver observer);
    /// The hook in the slot now, so that a second watcher (the replay recorder) can pass messages on to it.
    static DeliveryObserver CurrentDeliveryObserver() { return Observer(); }

protected:
    /// The per-frame delivery.
    void Update() override;

    void AddAsyncHandler(std::type_index type, const AsyncEventHandler& wrapper) override;
    bool AddEventListenerByName(const std::string& name, const EventCallback& callback) override;
    void RemoveEventListenerByName(const std::string& name, const EventCallback& callback) override;

private:
    std::optional<EventMessagePtr> TryDequeue();
    /// Delivers one message at once: normal listeners, then asynchronous handlers.
    void HandleMessage(const EventMessagePtr& msg);
    void TriggerNormalListeners(const EventMessagePtr& msg);
    void TriggerAsyncHandlers(const EventMessagePtr& msg);
    /// Removes the listeners of a class whose receivers are gone.
    void DropExpiredListeners(const std::string& name);
    static DeliveryObserver& Observer();

    mutable std::mutex queueMutex;
    std::deque<EventMessagePtr> _messageQueue;

    // Copy-on-write lists: a delivery holds the list it started with, so changes made by listeners affect only
    // later messages, and delivering costs no copy of the list.
    using ListenerList = std::shared_ptr<const std::vector<EventCallback>>;
    mutable std::mutex listenersMutex;
    std::unordered_map<std::string, ListenerList> _eventListeners;

    mutable std::mutex asyncMutex;
    // Shared so that a delivery can run a set's handlers without holding the table's lock.
    std::unordered_map<std::type_index, std::shared_ptr<EventHandlers>> _asyncEventHandlers;

    Engine::Stopwatch _messageLoopWatch;
};

}  // namespace Korvane
