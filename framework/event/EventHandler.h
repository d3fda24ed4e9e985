#pragma once
/// The handler set of one UI event name. Additions and removals may come from any thread; they wait in a queue
/// and are applied at the start of the next Call, so a set never changes while its handlers run.
#include <deque>
#include <mutex>
#include <vector>

#include "framework/event/UiEventHandler.h"

namespace Korvane::UIFrameWork {

enum class HandlerOperationType { Add = 0, Remove = 1 };

struct HandlerOperation {
    HandlerOperationType Type = HandlerOperationType::Add;
    UiEventHandler Handler;
};

class EventHandler {
public:
    /// Queues the addition; a handler already in the set is ignored when the addition is applied.
    void AddHandler(UiEventHandler handler);
    /// Queues the removal; removing a handler that is not in the set logs "can't find handler:..." when applied.
    void RemoveHandler(UiEventHandler handler);
    /// Main thread: applies the queued operations, then invokes every handler in order of first registration.
    /// The returned tasks are dropped. An exception from a handler leaves Call; the later handlers are skipped.
    void Call(const UiEventArgs& arg);
    /// Handlers in the set, as of the last Call (queued changes are not counted).
    size_t HandlerCount() const;

private:
    void Enqueue(HandlerOperation operation);

    mutable std::mutex _lock;
    std::vector<UiEventHandler> _handlers;
    std::mutex _operationsLock;
    std::deque<HandlerOperation> _handlerOperations;
};

}  // namespace Korvane::UIFrameWork
