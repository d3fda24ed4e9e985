#pragma once
/// SaveWriter: one thread that writes the progress file, so that the frame loop never waits for the disk. At
/// most one save waits behind the one being written, and a newer one replaces it: the newest snapshot holds
/// every change of the older ones. Outcomes come back on the main thread, through the report callback: at the
/// next frame (the writer posts to the world's task queue), or at once from Finish.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Korvane {

class SaveWriter {
public:
    struct Outcome {
        bool ok = true;
        std::string cause;  ///< why it failed, in a few words (see JsonRecorder::SaveJson)
    };
    /// Runs on the writer thread; must not touch the world or its objects.
    using Job = std::function<Outcome()>;
    /// Runs on the main thread, once per finished job, in the order the jobs were written.
    using Report = std::function<void(const Outcome&)>;
    /// Runs on the writer thread after each job, so the owner can schedule ReportFinished on the main thread.
    using Wake = std::function<void()>;

    SaveWriter(Report report, Wake wake);
    /// Writes what is still queued and stops the thread; outcomes not reported by then are dropped.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Queues job, replacing the one still waiting (never the one being written).
    void Submit(Job job);
    /// Main thread: waits until nothing is queued or being written, then reports every outcome not reported
    /// yet. With dropQueued the waiting job is discarded first (a newer save is about to be made in place).
    void Finish(bool dropQueued = false);
    /// Main thread: reports the outcomes finished so far.
    void ReportFinished();
    bool Idle() const;
    /// Jobs written so far (replaced ones never are).
    int Written() const;

private:
    void Run();

    Report report;
    Wake wake;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::optional<Job> queued;
    bool busy = false;
    bool stopping = false;
    int written = 0;
    std::vector<Outcome> finished;
    std::thread thread;  // last: starts once everything above is made
};

}  // namespace Korvane
