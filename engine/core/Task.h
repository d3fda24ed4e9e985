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
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace Engine {

namespace detail {

void ReportUnobservedTaskError(const std::exception_ptr& error);

// Overloads rather than a derivation test: a lambda's closure type is still incomplete inside its body, and
// a pointer to it simply does not convert to an Object pointer.
inline Handle OwnerOf(const Object* object) { return object->GetHandle(); }
inline Handle OwnerOf(const volatile void*) { return {}; }

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    Handle owner;

    TaskPromiseBase() = default;
    /// The coroutine's parameters: for a member coroutine the first is the object itself. A member coroutine
    /// of an engine object (or one whose first parameter is such an object) belongs to it, and its frame is
    /// dropped when the object is destroyed. Lambdas' and free functions' tasks belong to nobody.
    template <class Self, class... Args>
    explicit TaskPromiseBase(Self& self, Args&...) : owner(OwnerOf(std::addressof(self))) {}
    ~TaskPromiseBase() {
        if (state->scheduler) state->scheduler->UnregisterFrame(state->frame);
        state->frame = {};
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    void Register(std::coroutine_handle<> frame) {
        state->frame = frame;
        if (TaskScheduler* scheduler = TaskScheduler::Current()) {
            state->scheduler = scheduler;
            scheduler->RegisterFrame(frame, owner, state.get());
        }
    }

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
                const ResumeToken next = s->continuation;
                s->continuation = {};
                // Through the registry: the awaiting frame may have been dropped meanwhile.
                return s->scheduler ? s->scheduler->Take(next) : next.handle;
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
        using detail::TaskPromiseBase<T>::TaskPromiseBase;
        Task get_return_object() {
            this->Register(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(this->state);
        }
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
    /// True once the task's frame was destroyed before it finished (its owner was destroyed, or its world
    /// went): it never completes.
    bool IsDropped() const { return state && state->dropped; }
    /// Lets the task run on with nobody awaiting it; an exception inside it is logged.
    void Forget() { Abandon(); }
    /// Ties a task that has no owner yet (a lambda's, a free function's) to owner, as a member coroutine of
    /// owner is tied: once owner is destroyed, the pending task is dropped instead of resumed.
    Task& OwnedBy(const Object& owner) & {
        if (state && !state->done && !state->dropped && state->scheduler)
            state->scheduler->SetOwner(state->frame, owner.GetHandle());
        return *this;
    }
    Task&& OwnedBy(const Object& owner) && { return std::move(OwnedBy(owner)); }

    /// The result of a completed task (rethrows its exception).
    T Result() {
        if (state->dropped) throw std::logic_error("the task was dropped before it finished");
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }

    bool await_ready() const noexcept { return !state || state->done; }
    bool await_suspend(std::coroutine_handle<> h) {
        TaskScheduler* scheduler = state->scheduler;
        const ResumeToken token = scheduler ? scheduler->Suspend(h) : ResumeToken{h, 0};
        if (state->dropped) {
            // It will never finish: a task awaiting it goes too; any other coroutine gets the error at once.
            if (token.serial == 0) return false;
            scheduler->DropLater(token);
            return true;
        }
        state->continuation = token;
        return true;
    }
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
        } else if (!state->dropped) {
            // Awaited by a frame that is going (this object is one of its locals): nobody reads the result.
            const bool awaiterGone =
                state->continuation && state->scheduler && !state->scheduler->IsLive(state->continuation);
            if (!state->continuation || awaiterGone) {
                state->continuation = {};
                state->detached = true;
            }
        }
        state.reset();
    }
    std::shared_ptr<detail::TaskState<T>> state;
};

template <>
struct Task<void>::promise_type : detail::TaskPromiseBase<void> {
    using detail::TaskPromiseBase<void>::TaskPromiseBase;
    Task get_return_object() {
        Register(std::coroutine_handle<promise_type>::from_promise(*this));
        return Task(this->state);
    }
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
/// Release may come from any thread; the waiter resumes on the main thread at the next step. A waiter that is
/// dropped (its owner destroyed) leaves the queue, and a slot handed to it passes on to the next waiter.
class AsyncSemaphore {
    struct Waiter {
        ResumeToken token;
        TaskScheduler* scheduler;
    };
    // Shared with the awaiters, so that one dropped after the semaphore went touches nothing freed.
    struct Shared {
        Shared(int initialCount, int maxSlots) : count(initialCount), maxCount(maxSlots) {}
        std::mutex mutex;
        int count;
        int maxCount;
        std::deque<Waiter> waiters;
        bool TryTake();
        void Release();
    };

public:
    explicit AsyncSemaphore(int initialCount = 1, int maxSlots = 1)
        : shared(std::make_shared<Shared>(initialCount, maxSlots)) {}
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter();
        bool await_ready() const { return shared->TryTake(); }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() noexcept { resumed = true; }

    private:
        std::shared_ptr<Shared> shared;
        ResumeToken token;
        bool queued = false;
        bool resumed = false;
    };
    Awaiter WaitAsync() { return Awaiter(shared); }
    void Release() { shared->Release(); }
    int CurrentCount() const;
    /// Waiters queued and not yet handed a slot.
    size_t WaiterCount() const;

private:
    std::shared_ptr<Shared> shared;
};

}  // namespace Engine
