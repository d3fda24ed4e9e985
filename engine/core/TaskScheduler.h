#pragma once
/// The main thread's work queue for awaitable tasks: continuations posted from any thread, frame-clock delays,
/// and "next step" resumptions. Drained once per frame, at the start of the frame, on the main thread.
///
/// It also keeps the registry of live task frames. Everything that queues a task for resumption holds a
/// ResumeToken and resumes through the registry, so a frame that was dropped (its owner destroyed, its world
/// gone) is skipped instead of resumed into freed memory.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Clock;
class TaskScheduler;

/// A suspended coroutine plus the registry serial it had when it suspended. Serial 0: not a task frame of a
/// scheduler (resumed as is).
struct ResumeToken {
    std::coroutine_handle<> handle;
    uint64_t serial = 0;
    explicit operator bool() const { return static_cast<bool>(handle); }
};

namespace detail {

/// What a task frame shares with its Task objects; the scheduler reads it when it drops the frame.
struct TaskStateBase {
    ResumeToken continuation;  // the frame awaiting this task
    std::exception_ptr error;
    bool done = false;
    bool dropped = false;   // the frame was destroyed before it finished: there is no result, ever
    bool detached = false;  // no Task object will ever read the result
    bool observed = false;  // someone awaited (or read) the outcome
    std::coroutine_handle<> frame;  // while the frame lives
    TaskScheduler* scheduler = nullptr;  // the one the frame is registered with
};

}  // namespace detail

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& frameClock);
    /// Destroys every task frame still pending (their locals' destructors run).
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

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

    // ---- task frames (main thread) --------------------------------------------------------------------
    /// Called by a task promise when its frame is made; owner may be null.
    void RegisterFrame(std::coroutine_handle<> frame, Handle owner, detail::TaskStateBase* state);
    /// Called by a task promise when its frame is destroyed (finished or dropped).
    void UnregisterFrame(std::coroutine_handle<> frame);
    /// Ties an unowned frame to owner: it is dropped when owner is destroyed.
    void SetOwner(std::coroutine_handle<> frame, Handle owner);
    /// Marks the frame as suspended and returns the token to resume it with.
    ResumeToken Suspend(std::coroutine_handle<> handle);
    /// Resumes the token's frame unless it was dropped; one whose owner is gone is dropped now instead.
    void Resume(const ResumeToken& token);
    /// For a symmetric transfer: the handle to resume, or a no-op one when the frame is gone (see Resume).
    std::coroutine_handle<> Take(const ResumeToken& token);
    /// Drops at the next drain (a frame that awaited a task that was already dropped).
    void DropLater(const ResumeToken& token);
    bool IsLive(const ResumeToken& token) const;
    /// Destroys the suspended frames owned by any of the owners (their World destroyed them), and the frames
    /// awaiting those, and so on up.
    void DropOwnedBy(const std::vector<Handle>& owners);
    /// Destroys every suspended frame (the world goes).
    void DropAll();
    /// Live task frames: running, suspended or waiting to be resumed.
    size_t FrameCount() const;

    static TaskScheduler* Current();
    static void SetCurrent(TaskScheduler* scheduler);

private:
    struct Frame {
        Handle owner;
        detail::TaskStateBase* state = nullptr;
        uint64_t suspension = 0;  // serial of the current suspension; 0 while it runs
    };
    /// Unregisters and destroys a suspended frame, then drops the frame that awaited it, and so on up.
    void Drop(ResumeToken token);
    bool OwnerGone(const Frame& frame) const;

    const Clock& clock;
    std::thread::id mainThread;
    mutable std::mutex mutex;
    std::vector<std::function<void()>> posted;
    struct Timed {
        double time;
        ResumeToken token;
    };
    std::vector<Timed> timed;
    std::vector<ResumeToken> nextStep;
    std::vector<ResumeToken> toDrop;

    // Keyed by frame address. Each suspension gets a fresh serial, so a stale token (of a frame since freed,
    // of a later frame at the same address, of an earlier suspension) never matches.
    std::unordered_map<void*, Frame> frames;
    uint64_t nextSerial = 1;
};

}  // namespace Engine
