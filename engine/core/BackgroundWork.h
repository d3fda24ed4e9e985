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
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Task.h"

namespace Engine::Background {

namespace detail {
// Kept for the process's whole life: a detached thread may still finish after static destruction began.
struct Works {
    std::mutex lock;
    std::condition_variable idle;
    int running = 0;
};
inline Works& AllWorks() {
    static Works* works = new Works;
    return *works;
}
}  // namespace detail

/// Works started by Run that have not finished on their threads yet.
inline int Running() {
    detail::Works& w = detail::AllWorks();
    std::lock_guard guard(w.lock);
    return w.running;
}

/// Blocks until no work runs, or timeout passed; true when none runs. A run that ends on its own (the headless
/// autoplay) waits here so that the answers it asked for still arrive rather than depend on the machine's speed.
inline bool WaitIdle(std::chrono::milliseconds timeout) {
    detail::Works& w = detail::AllWorks();
    std::unique_lock guard(w.lock);
    return w.idle.wait_for(guard, timeout, [&] { return w.running == 0; });
}

template <class T>
struct Slot {
    std::optional<T> value;
    std::atomic<bool> done{false};
};

/// Starts work now on a new thread; the task completes on the main thread with its result. work must not throw.
template <class T>
Task<T> Run(std::function<T()> work) {
    auto slot = std::make_shared<Slot<T>>();
    {
        detail::Works& w = detail::AllWorks();
        std::lock_guard guard(w.lock);
        ++w.running;
    }
    // Detached: the thread holds the slot, so it outlives neither its data nor a task that was dropped.
    std::thread([slot, work = std::move(work)]() mutable {
        slot->value.emplace(work());
        slot->done.store(true, std::memory_order_release);
        detail::Works& w = detail::AllWorks();
        std::lock_guard guard(w.lock);
        if (--w.running == 0) w.idle.notify_all();
    }).detach();
    while (!slot->done.load(std::memory_order_acquire)) co_await Tasks::Yield{};
    co_return std::move(*slot->value);
}

}  // namespace Engine::Background
