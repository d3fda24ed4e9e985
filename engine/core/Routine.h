#pragma once
/// Frame-stepped routines: C++20 coroutines owned by a component, advanced by the World once per frame.
///
///   Routine Blink() { co_await Wait::Seconds(0.2f); SetColor(...); co_await Wait::NextFrame(); }
///   StartRoutine(Blink());
///
/// A routine may await another routine (`co_await Child()`), which runs under the same owner.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <exception>
#include <memory>

namespace Engine {

using RoutineId = uint64_t;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;          // for Seconds: the clock time at which to resume
        std::function<bool()> until;  // for Until: resume once it answers true
        Handle child;                 // for Child: resume once it is done
        Handle parent;                // set when awaited as a child
        std::exception_ptr error;
        uint64_t waitFrame = 0;       // frame in which the current wait began; normal waits resume in a later frame

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over (to the scheduler); the Routine object is empty afterwards.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle;
};

/// The waits a routine can await. Times use the frame clock (scaled), except SecondsRealtime.
namespace Wait {
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct SecondsRealtime {
    explicit SecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};
/// Resumes once the predicate answers false.
inline Until While(std::function<bool()> p) {
    return Until([p = std::move(p)] { return !p(); });
}
}  // namespace Wait

}  // namespace Engine
