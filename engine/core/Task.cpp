#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

void detail::ReportUnobservedTaskError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Task failed: ") + ex.what());
    } catch (...) {
        Log::Error("Task failed with an unknown exception");
    }
}

void Tasks::Delay::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler* scheduler = TaskScheduler::Current();
    const double now = World::Current().GetClock().Time();
    if (seconds <= 0) scheduler->ResumeNextStep(h);
    else scheduler->ResumeAt(now + seconds, h);
}

bool AsyncSemaphore::Shared::TryTake() {
    std::lock_guard lock(mutex);
    if (count > 0) {
        --count;
        return true;
    }
    return false;
}

void AsyncSemaphore::Shared::Release() {
    Waiter next;
    {
        std::lock_guard lock(mutex);
        if (waiters.empty()) {
            if (count < maxCount) ++count;
            return;
        }
        next = waiters.front();
        waiters.pop_front();
    }
    // Handing over to the main thread keeps the waiter off the releasing thread and out of its call stack;
    // the scheduler skips it if it was dropped meanwhile (its awaiter then passes the slot on).
    if (next.scheduler) next.scheduler->Post([next] { next.scheduler->Resume(next.token); });
}

void AsyncSemaphore::Awaiter::await_suspend(std::coroutine_handle<> h) {
    TaskScheduler* scheduler = TaskScheduler::Current();
    token = scheduler ? scheduler->Suspend(h) : ResumeToken{h, 0};
    queued = true;
    std::lock_guard lock(shared->mutex);
    shared->waiters.push_back({token, scheduler});
}

AsyncSemaphore::Awaiter::~Awaiter() {
    if (!queued || resumed) return;
    // The waiting frame is being destroyed: leave the queue, or give back the slot it was handed.
    {
        std::lock_guard lock(shared->mutex);
        auto it = std::find_if(shared->waiters.begin(), shared->waiters.end(), [this](const Waiter& w) {
            return w.token.handle == token.handle && w.token.serial == token.serial;
        });
        if (it != shared->waiters.end()) {
            shared->waiters.erase(it);
            return;
        }
    }
    shared->Release();
}

int AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(shared->mutex);
    return shared->count;
}

size_t AsyncSemaphore::WaiterCount() const {
    std::lock_guard lock(shared->mutex);
    return shared->waiters.size();
}

}  // namespace Engine
