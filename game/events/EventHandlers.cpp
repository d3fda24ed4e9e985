/*
 * Keeps the asynchronous handlers of one message class and starts them on delivery. AddHandler and
 * RemoveHandler only append to a queue under its own short-lived mutex, so they never wait for a
 * running Call. Call drains that queue into the handler list, then starts each handler without
 * awaiting its task.
 */
#include "game/events/EventHandlers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Korvane {

// The function is held through a shared pointer, and that pointer is the handler's identity:
// copies compare equal, while two handlers built from the same lambda do not.
AsyncEventHandler::AsyncEventHandler(Function fn, std::string text)
    : function(std::make_shared<const Function>(std::move(fn))), description(std::move(text)) {}

void EventHandlers::AddHandler(AsyncEventHandler handler) {
    std::lock_guard lock(operationsMutex);
    _handlerOperations.push_back({HandlerOperationType::Add, std::move(handler)});
}

void EventHandlers::RemoveHandler(AsyncEventHandler handler) {
    std::lock_guard lock(operationsMutex);
    _handlerOperations.push_back({HandlerOperationType::Remove, std::move(handler)});
}

std::optional<HandlerOperation> EventHandlers::TakeOperation() {
    std::lock_guard lock(operationsMutex);
    if (_handlerOperations.empty()) return std::nullopt;
    HandlerOperation op = std::move(_handlerOperations.front());
    _handlerOperations.pop_front();
    return op;
}

void EventHandlers::Call(const ConstEventMessagePtr& message) {
    std::lock_guard lock(_lock);
    // Applied in queue order, so an add followed by a removal of the same handler leaves it
    // absent.
    while (auto op = TakeOperation()) {
        auto found = std::find(_handlers.begin(), _handlers.end(), op->Handler);
        if (op->Type == HandlerOperationType::Add) {
            if (found == _handlers.end()) _handlers.push_back(std::move(op->Handler));
        } else if (found != _handlers.end()) {
            _handlers.erase(found);
        } else {
            Engine::Log::Error("can't find handler:" + op->Handler.ToString());
        }
    }
    // The count is read once: handlers queued by a handler wait for the next delivery anyway.
    const size_t count = _handlers.size();
    // The size is checked again on each pass because a nested Call may have applied removals and
    // shortened the list.
    for (size_t i = 0; i < count && i < _handlers.size(); ++i) {
        // A copy, as a nested Call may erase or reallocate the list while this handler runs.
        const AsyncEventHandler handler = _handlers[i];
        if (!handler) {
            Engine::Log::Error("null handler when call");
            continue;
        }
        // Not awaited: the bus moves on at once. A task that fails later is logged by the task machinery.
        handler(message).Forget();
    }
}

size_t EventHandlers::HandlerCount() const {
    std::lock_guard lock(_lock);
    return _handlers.size();
}

}  // namespace Korvane
