#include "framework/event/EventHandler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Korvane::UIFrameWork {

void EventHandler::AddHandler(UiEventHandler handler) {
    Enqueue({HandlerOperationType::Add, std::move(handler)});
}

void EventHandler::RemoveHandler(UiEventHandler handler) {
    Enqueue({HandlerOperationType::Remove, std::move(handler)});
}

void EventHandler::Enqueue(HandlerOperation operation) {
    std::lock_guard guard(_operationsLock);
    _handlerOperations.push_back(std::move(operation));
}

void EventHandler::Call(const UiEventArgs& arg) {
    std::lock_guard guard(_lock);
    std::deque<HandlerOperation> operations;
    {
        std::lock_guard ops(_operationsLock);
        operations.swap(_handlerOperations);
    }
    for (HandlerOperation& op : operations) {
        auto it = std::find(_handlers.begin(), _handlers.end(), op.Handler);
        if (op.Type == HandlerOperationType::Remove) {
            if (it != _handlers.end()) _handlers.erase(it);
            // A handler whose owner is gone may have been dropped already; that is no caller's mistake.
            else if (!op.Handler.Expired()) Engine::Log::Error("can't find handler:" + op.Handler.ToString());
        } else if (it == _handlers.end()) {
            _handlers.push_back(std::move(op.Handler));
        }
    }
    // A receiver whose object is gone is never called, even when nobody unregistered it.
    std::erase_if(_handlers, [](const UiEventHandler& h) { return h.Expired(); });
    const size_t count = _handlers.size();
    for (size_t i = 0; i < count; ++i) {
        const UiEventHandler& handler = _handlers[i];
        if (!handler) {
            Engine::Log::Error("null handler when call");
            continue;
        }
        // Nobody waits for the task; a failure after its first suspension is the task's own to report.
        handler(arg).Forget();
    }
}

size_t EventHandler::HandlerCount() const {
    std::lock_guard guard(_lock);
    return _handlers.size();
}

}  // namespace Korvane::UIFrameWork
