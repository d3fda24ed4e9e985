#pragma once
/// The main thread's work queue for awaitable tasks: continuations posted from any thread, frame-clock delays,
/// and "next step" resumptions. Drained once per frame, at the start of the frame, on the main thread.
#include <coroutine>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class Clock;

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& frameClock);

    /// Any thread: runs the action on the main thread at the next drain.
    void Post(std::function<void()> action);
    /// Main thread: resumes the coroutine once the frame clock reaches time.
    void ResumeAt(double time, std::coroutine_handle<> handle);
    /// Main thread: resumes the coroutine at the next drain (next frame).
    void ResumeNextStep(std::coroutine_handle<> handle);

    /// Runs what is due. Continuations posted while draining wait for the next frame.
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread; }
    size_t PendingCount() const;

    static TaskScheduler* Current();
    static void SetCurrent(TaskScheduler* scheduler);

private:
    const Clock& clock;
    std::thread::id mainThread;
    mutable std::mutex mutex;
    std::vector<std::function<void()>> posted;
    struct Timed {
        double time;
        std::coroutine_handle<> handle;
    };
    std::vector<Timed> timed;
    std::vector<std::coroutine_handle<>> nextStep;
};

}  // namespace Engine
