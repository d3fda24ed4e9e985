#pragma once
/// The public operations of the battle event bus. The generic operations are thin templates over the
/// class-keyed virtual ones, so the bus can be replaced behind this interface.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/TypeName.h"
#include "game/events/EventCallback.h"
#include "game/events/EventHandlers.h"
#include "game/events/EventMessage.h"

namespace Korvane {

class IEventManager {
public:
    virtual ~IEventManager() = default;

    /// Any thread: appends the message to the queue; it is delivered in a later frame, never inside this call.
    /// A null message is ignored.
    virtual void QueueMessage(EventMessagePtr msg) = 0;
    /// The same as QueueMessage: it only queues.
    virtual void TriggerMessage(EventMessagePtr msg) = 0;

    /// Any thread: adds an asynchronous handler for messages of exactly class T (applied at the next delivery
    /// of T). Returns the wrapper to pass to RemoveAsyncEventListener.
    template <class T>
    AsyncEventHandler AddAsyncEventListener(std::function<Engine::Task<>(std::shared_ptr<const T>)> handler) {
        AsyncEventHandler wrapper(
            [handler = std::move(handler)](const ConstEventMessagePtr& message) -> Engine::Task<> {
                auto typed = std::dynamic_pointer_cast<const T>(message);
                if (!typed) return Engine::Tasks::CompletedTask();
                if (!handler) {
                    Engine::Log::Error("null handler");
                    return Engine::Tasks::CompletedTask();
                }
                return handler(std::move(typed));
            },
            "async handler of " + Engine::SimpleTypeName<T>());
        AddAsyncHandler(std::type_index(typeid(T)), wrapper);
        return wrapper;
    }
    /// Any thread: removes a wrapper (applied at the next delivery of that class); nothing when the class
    /// never had handlers.
    virtual void RemoveAsyncEventListener(std::type_index type, const AsyncEventHandler& wrapper) = 0;

    /// Main thread: listens to messages whose Type is the simple name of T. False when refused (off the main
    /// thread, a null callback, or an equal callback already registered for T).
    template <class T>
    bool AddEventListener(const EventCallback& callback) {
        return AddEventListenerByName(Engine::SimpleTypeName<T>(), callback);
    }
    /// Main thread: removes an equal callback registered for T, if any.
    template <class T>
    void RemoveEventListener(const EventCallback& callback) {
        RemoveEventListenerByName(Engine::SimpleTypeName<T>(), callback);
    }

protected:
    virtual void AddAsyncHandler(std::type_index type, const AsyncEventHandler& wrapper) = 0;
    virtual bool AddEventListenerByName(const std::string& name, const EventCallback& callback) = 0;
    virtual void RemoveEventListenerByName(const std::string& name, const EventCallback& callback) = 0;
};

}  // namespace Korvane
