#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
TaskScheduler* current = nullptr;
}

TaskScheduler::TaskScheduler(const Clock& frameClock) : clock(frameClock), mainThread(std::this_thread::get_id()) {}

TaskScheduler::~TaskScheduler() {
    DropAll();
    // Frames still registered are running (the scheduler goes from inside one): they must not call back.
    std::lock_guard lock(mutex);
    for (auto& [address, frame] : frames) frame.state->scheduler = nullptr;
    if (current == this) current = nullptr;
}

TaskScheduler* TaskScheduler::Current() { return current; }
void TaskScheduler::SetCurrent(TaskScheduler* scheduler) { current = scheduler; }

void TaskScheduler::Post(std::function<void()> action) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(action));
}

void TaskScheduler::ResumeAt(double time, std::coroutine_handle<> handle) {
    const ResumeToken token = Suspend(handle);
    std::lock_guard lock(mutex);
    timed.push_back({time, token});
}

void TaskScheduler::ResumeNextStep(std::coroutine_handle<> handle) {
    const ResumeToken token = Suspend(handle);
    std::lock_guard lock(mutex);
    nextStep.push_back(token);
}

void TaskScheduler::DropLater(const ResumeToken& token) {
    std::lock_guard lock(mutex);
    toDrop.push_back(token);
}

size_t TaskScheduler::PendingCount() const {
    std::lock_guard lock(mutex);
    return posted.size() + timed.size() + nextStep.size();
}

void TaskScheduler::Drain() {
    std::vector<std::function<void()>> actions;
    std::vector<ResumeToken> resume;
    std::vector<ResumeToken> drop;
    {
        std::lock_guard lock(mutex);
        actions.swap(posted);
        resume.swap(nextStep);
        drop.swap(toDrop);
        const double now = clock.Time() + Clock::dueSlack;
        // Due delays resume in the order they fall due, then the order they were made.
        std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
        auto firstLater = std::find_if(timed.begin(), timed.end(), [now](const Timed& t) { return t.time > now; });
        for (auto it = timed.begin(); it != firstLater; ++it) resume.push_back(it->token);
        timed.erase(timed.begin(), firstLater);
    }
    for (const ResumeToken& token : drop) Drop(token);
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Main-thread action failed: ") + ex.what());
        }
    }
    for (const ResumeToken& token : resume) Resume(token);
}

// ---- task frames ---------------------------------------------------------------------------------------

void TaskScheduler::RegisterFrame(std::coroutine_handle<> frame, Handle owner, detail::TaskStateBase* state) {
    std::lock_guard lock(mutex);
    frames[frame.address()] = Frame{owner, state};
}

void TaskScheduler::UnregisterFrame(std::coroutine_handle<> frame) {
    if (!frame) return;
    std::lock_guard lock(mutex);
    frames.erase(frame.address());
}

void TaskScheduler::SetOwner(std::coroutine_handle<> frame, Handle owner) {
    std::lock_guard lock(mutex);
    auto it = frames.find(frame.address());
    if (it != frames.end() && it->second.owner.IsNull()) it->second.owner = owner;
}

ResumeToken TaskScheduler::Suspend(std::coroutine_handle<> handle) {
    std::lock_guard lock(mutex);
    auto it = frames.find(handle.address());
    if (it == frames.end()) return {handle, 0};  // not a task frame (a routine, a foreign coroutine)
    it->second.suspension = nextSerial++;
    return {handle, it->second.suspension};
}

bool TaskScheduler::IsLive(const ResumeToken& token) const {
    if (!token) return false;
    if (token.serial == 0) return true;
    std::lock_guard lock(mutex);
    auto it = frames.find(token.handle.address());
    return it != frames.end() && it->second.suspension == token.serial;
}

bool TaskScheduler::OwnerGone(const Frame& frame) const {
    return !frame.owner.IsNull() && HandleTable::Resolve(frame.owner) == nullptr;
}

std::coroutine_handle<> TaskScheduler::Take(const ResumeToken& token) {
    if (!token) return std::noop_coroutine();
    if (token.serial == 0) return token.handle;
    bool drop = false;
    {
        std::lock_guard lock(mutex);
        auto it = frames.find(token.handle.address());
        if (it == frames.end() || it->second.suspension != token.serial) return std::noop_coroutine();
        // An owner freed by a path that did not drop its frames: never resume into it.
        if (OwnerGone(it->second)) drop = true;
        else it->second.suspension = 0;
    }
    if (drop) {
        Drop(token);
        return std::noop_coroutine();
    }
    return token.handle;
}

void TaskScheduler::Resume(const ResumeToken& token) {
    std::coroutine_handle<> h = Take(token);
    if (h != std::noop_coroutine()) h.resume();
}

void TaskScheduler::Drop(ResumeToken token) {
    while (token.serial != 0) {
        Frame frame{};
        {
            std::lock_guard lock(mutex);
            auto it = frames.find(token.handle.address());
            // Gone, running (never destroyed under its own feet) or suspended since at another point.
            if (it == frames.end() || it->second.suspension != token.serial) return;
            frame = it->second;
            frames.erase(it);  // before destroying: the frame's locals see it as gone
        }
        const ResumeToken next = frame.state->continuation;
        frame.state->continuation = {};
        frame.state->dropped = true;
        token.handle.destroy();
        // The frame awaiting this one would wait for ever: it goes too.
        token = next;
    }
}

void TaskScheduler::DropOwnedBy(const std::vector<Handle>& owners) {
    if (owners.empty()) return;
    std::vector<ResumeToken> victims;
    {
        std::lock_guard lock(mutex);
        for (auto& [address, frame] : frames)
            if (frame.suspension != 0 && !frame.owner.IsNull() &&
                std::find(owners.begin(), owners.end(), frame.owner) != owners.end())
                victims.push_back({std::coroutine_handle<>::from_address(address), frame.suspension});
    }
    // The map's order follows the frames' addresses, which differ from run to run; suspension order does not,
    // so a replayed run drops (and runs the destructors of) the same frames in the same order.
    std::sort(victims.begin(), victims.end(), [](const ResumeToken& a, const ResumeToken& b) { return a.serial < b.serial; });
    for (const ResumeToken& victim : victims) Drop(victim);  // skips one already freed in an earlier cascade
}

void TaskScheduler::DropAll() {
    // A dropped frame's destructors may start more tasks; those go too (a few rounds, not for ever).
    for (int round = 0; round < 8; ++round) {
        std::vector<ResumeToken> victims;
        {
            std::lock_guard lock(mutex);
            for (auto& [address, frame] : frames)
                if (frame.suspension != 0)
                    victims.push_back({std::coroutine_handle<>::from_address(address), frame.suspension});
        }
        if (victims.empty()) break;
        std::sort(victims.begin(), victims.end(), [](const ResumeToken& a, const ResumeToken& b) { return a.serial < b.serial; });
        for (const ResumeToken& victim : victims) Drop(victim);
    }
    std::lock_guard lock(mutex);
    timed.clear();
    nextStep.clear();
    toDrop.clear();
}

size_t TaskScheduler::FrameCount() const {
    std::lock_guard lock(mutex);
    return frames.size();
}

}  // namespace Engine
