#pragma once
/// The asynchronous handlers of one message class. Additions and removals may come from any thread; they are
/// queued and applied, in order, when the next message of the class is delivered.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/events/EventMessage.h"

namespace Korvane {

/// A handler that takes any message and returns a task. Two handlers are equal when they are copies of one
/// another: keep the one AddAsyncEventListener returned to remove it later.
class AsyncEventHandler {
public:
    using Function = std::function<Engine::Task<>(const ConstEventMessagePtr&)>;

    AsyncEventHandler() = default;
    AsyncEventHandler(std::nullptr_t) {}  // NOLINT: reads like a null delegate
    AsyncEventHandler(Function function, std::string description);

    Engine::Task<> operator()(const ConstEventMessagePtr& message) const { return (*function)(message); }
    explicit operator bool() const { return function && *function; }
    bool operator==(const AsyncEventHandler& other) const { return function == other.function; }
    const std::string& ToString() const { return description; }

private:
    std::shared_ptr<const Function> function;
    std::string description = "null";
};

enum class HandlerOperationType { Add = 0, Remove = 1 };

struct HandlerOperation {
    HandlerOperationType Type = HandlerOperationType::Add;
    AsyncEventHandler Handler;
};

class EventHandlers {
public:
    /// Queue an addition; applied at the next Call. An equal handler already present makes it a no-op.
    void AddHandler(AsyncEventHandler handler);
    /// Queue a removal; applied at the next Call. A handler not present then logs "can't find handler:{0}".
    void RemoveHandler(AsyncEventHandler handler);
    /// Apply the queued operations, then call every handler with the message. The tasks are not awaited.
    /// An error thrown by a handler leaves this call (the lock is released).
    void Call(const ConstEventMessagePtr& message);

    size_t HandlerCount() const;

private:
    std::optional<HandlerOperation> TakeOperation();

    // Recursive, as a handler may deliver another message of its own class while the set is busy.
    mutable std::recursive_mutex _lock;
    std::vector<AsyncEventHandler> _handlers;
    mutable std::mutex operationsMutex;
    std::deque<HandlerOperation> _handlerOperations;
};

}  // namespace Korvane
