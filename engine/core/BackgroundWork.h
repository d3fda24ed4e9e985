#pragma once
/// Runs blocking work (a network request) on its own thread and resumes the awaiting task on the main thread, so
/// the frame loop never waits for it:
///
///   HttpResponse r = co_await Background::Run<HttpResponse>([url] { return HttpClient::Get(url, 2s); });
///
/// The work shares only its result slot with the task: it must not touch engine objects. A task dropped while the
/// work runs (its owner destroyed) simply never reads the result; the thread finishes on its own. The awaiting
/// task checks once per frame, so it resumes at the latest one frame after the work is done.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Task.h"

namespace Engine::Background {

template <class T>
struct Slot {
    std::optional<T> value;
    std::atomic<bool> done{false};
};

/// Starts work now on a new thread; the task completes on the main thread with its result. work must not throw.
template <class T>
Task<T> Run(std::function<T()> work) {
    auto slot = std::make_shared<Slot<T>>();
    // Detached: the thread holds the slot, so it outlives neither its data nor a task that was dropped.
    std::thread([slot, work = std::move(work)]() mutable {
        slot->value.emplace(work());
        slot->done.store(true, std::memory_order_release);
    }).detach();
    while (!slot->done.load(std::memory_order_acquire)) co_await Tasks::Yield{};
    co_return std::move(*slot->value);
}

}  // namespace Engine::Background
