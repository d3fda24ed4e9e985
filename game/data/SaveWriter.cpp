/*
 * Runs save jobs one at a time on a background thread and hands their outcomes back. Submit fills
 * a single slot, Run empties it and works with the mutex released, and results wait in a list
 * until ReportFinished delivers them. One condition variable serves both the writer and a waiting
 * Finish, which is why changes are announced with notify_all.
 */
#include "game/data/SaveWriter.h"

#include <utility>

namespace Korvane {

SaveWriter::SaveWriter(Report reportFn, Wake wakeFn)
    : report(std::move(reportFn)), wake(std::move(wakeFn)), thread([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void SaveWriter::Submit(Job job) {
    {
        std::lock_guard lock(mutex);
        queued = std::move(job);
    }
    changed.notify_all();
}

void SaveWriter::Finish(bool dropQueued) {
    {
        std::unique_lock lock(mutex);
        if (dropQueued) queued.reset();
        changed.wait(lock, [this] { return !queued && !busy; });
    }
    ReportFinished();
}

void SaveWriter::ReportFinished() {
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(mutex);
        // Swapped out under the lock and reported after it is released, so no outcome is reported
        // twice and the callback may call Submit without deadlocking.
        outcomes.swap(finished);
    }
    if (report)
        for (const Outcome& outcome : outcomes) report(outcome);
}

bool SaveWriter::Idle() const {
    std::lock_guard lock(mutex);
    return !queued && !busy;
}

int SaveWriter::Written() const {
    std::lock_guard lock(mutex);
    return written;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || queued.has_value(); });
        if (!queued) return;  // stopping with nothing left: a queued save is always written first
        Job job = std::move(*queued);
        queued.reset();
        busy = true;
        // Unlocked while the job runs, so Submit never waits for the disk.
        lock.unlock();
        Outcome outcome = job();
        lock.lock();
        ++written;
        finished.push_back(std::move(outcome));
        // The owner is woken before the writer counts as idle, so whoever sees it idle finds the wake-up
        // posted already.
        if (!stopping && wake) {
            lock.unlock();
            wake();
            lock.lock();
        }
        busy = false;
        changed.notify_all();
    }
}

}  // namespace Korvane
