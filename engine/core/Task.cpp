#include "engine/core/Task.h"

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

bool AsyncSemaphore::TryTake() {
    std::lock_guard lock(mutex);
    if (count > 0) {
        --count;
        return true;
    }
    return false;
}

void AsyncSemaphore::Enqueue(std::coroutine_handle<> h) {
    std::lock_guard lock(mutex);
    waiters.push_back(h);
}

void AsyncSemaphore::Release() {
    std::coroutine_handle<> next;
    {
        std::lock_guard lock(mutex);
        if (waiters.empty()) {
            if (count < maxCount) ++count;
            return;
        }
        next = waiters.front();
        waiters.pop_front();
    }
    // Handing over to the main thread keeps the waiter off the releasing thread and out of its call stack.
    TaskScheduler::Current()->Post([next] { next.resume(); });
}

int AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(mutex);
    return count;
}

size_t AsyncSemaphore::WaiterCount() const {
    std::lock_guard lock(mutex);
    return waiters.size();
}

}  // namespace Engine
