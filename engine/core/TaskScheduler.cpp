#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
TaskScheduler* current = nullptr;
}

TaskScheduler::TaskScheduler(const Clock& frameClock) : clock(frameClock), mainThread(std::this_thread::get_id()) {}

TaskScheduler* TaskScheduler::Current() { return current; }
void TaskScheduler::SetCurrent(TaskScheduler* scheduler) { current = scheduler; }

void TaskScheduler::Post(std::function<void()> action) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(action));
}

void TaskScheduler::ResumeAt(double time, std::coroutine_handle<> handle) {
    std::lock_guard lock(mutex);
    timed.push_back({time, handle});
}

void TaskScheduler::ResumeNextStep(std::coroutine_handle<> handle) {
    std::lock_guard lock(mutex);
    nextStep.push_back(handle);
}

size_t TaskScheduler::PendingCount() const {
    std::lock_guard lock(mutex);
    return posted.size() + timed.size() + nextStep.size();
}

void TaskScheduler::Drain() {
    std::vector<std::function<void()>> actions;
    std::vector<std::coroutine_handle<>> resume;
    {
        std::lock_guard lock(mutex);
        actions.swap(posted);
        resume.swap(nextStep);
        const double now = clock.Time() + Clock::dueSlack;
        // Due delays resume in the order they fall due, then the order they were made.
        std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
        auto firstLater = std::find_if(timed.begin(), timed.end(), [now](const Timed& t) { return t.time > now; });
        for (auto it = timed.begin(); it != firstLater; ++it) resume.push_back(it->handle);
        timed.erase(timed.begin(), firstLater);
    }
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Main-thread action failed: ") + ex.what());
        }
    }
    for (auto h : resume) h.resume();
}

}  // namespace Engine
