#pragma once
/// Awaitable tasks: C++20 coroutines that start at once, always resume on the main thread, and run to completion
/// whether or not anyone awaits them. An exception that nobody observes is logged, never lost.
///
///   Task<int> Load() { co_await Tasks::Delay(0.5f); co_return 3; }
///   Task<> Run() { int n = co_await Load(); ... }
///   Run().Forget();
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <deque>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace Engine {

namespace detail {

void ReportUnobservedTaskError(const std::exception_ptr& error);

struct TaskStateBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool done = false;
    bool detached = false;  // no Task object will ever read the result
    bool observed = false;  // someone awaited (or read) the outcome
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            // Keep the state alive on the real stack: the frame (and this awaiter) is destroyed below.
            std::shared_ptr<TaskState<T>> s = h.promise().state;
            h.destroy();
            s->done = true;
            if (s->continuation) {
                auto next = s->continuation;
                s->continuation = {};
                return next;
            }
            if (s->error && s->detached && !s->observed) ReportUnobservedTaskError(s->error);
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
    };

    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Abandon();
            state = std::move(other.state);
        }
        return *this;
    }
    ~Task() { Abandon(); }

    bool IsCompleted() const { return state && state->done; }
    bool IsFaulted() const { return state && state->done && state->error; }
    /// Lets the task run on with nobody awaiting it; an exception inside it is logged.
    void Forget() { Abandon(); }

    /// The result of a completed task (rethrows its exception).
    T Result() {
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }

    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { state->continuation = h; }
    T await_resume() {
        if (!state) {
            if constexpr (std::is_void_v<T>) return;
            else throw std::logic_error("awaited an empty task");
        }
        return Result();
    }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state(std::move(s)) {}
    void Abandon() {
        if (!state) return;
        if (state->done) {
            if (state->error && !state->observed) detail::ReportUnobservedTaskError(state->error);
        } else if (!state->continuation) {
            state->detached = true;
        }
        state.reset();
    }
    std::shared_ptr<detail::TaskState<T>> state;
};

template <>
struct Task<void>::promise_type : detail::TaskPromiseBase<void> {
    Task get_return_object() { return Task(this->state); }
    void return_void() {}
};

/// The waits a task can await; each resumes on the main thread.
namespace Tasks {

/// Resumes once the frame clock has advanced by at least seconds (the next frame for 0).
struct Delay {
    explicit Delay(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Resumes at the next step of the frame loop.
struct Yield {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { TaskScheduler::Current()->ResumeNextStep(h); }
    void await_resume() const noexcept {}
};

/// A task that is already complete.
inline Task<> CompletedTask() { co_return; }

}  // namespace Tasks

/// A semaphore for tasks; with one slot it is the "one-slot async semaphore" the screens wait on.
/// Release may come from any thread; the waiter resumes on the main thread at the next step.
class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int initialCount = 1, int maxSlots = 1) : count(initialCount), maxCount(maxSlots) {}

    struct Awaiter {
        AsyncSemaphore& semaphore;
        bool await_ready() const { return semaphore.TryTake(); }
        void await_suspend(std::coroutine_handle<> h) { semaphore.Enqueue(h); }
        void await_resume() const noexcept {}
    };
    Awaiter WaitAsync() { return Awaiter{*this}; }
    void Release();
    int CurrentCount() const;
    size_t WaiterCount() const;

private:
    bool TryTake();
    void Enqueue(std::coroutine_handle<> h);
    mutable std::mutex mutex;
    int count;
    int maxCount;
    std::deque<std::coroutine_handle<>> waiters;
};

}  // namespace Engine
