// The progress writer thread: the newest snapshot replaces one still waiting, Finish (quit) returns only once
// the write is done, and outcomes reach the owner on the thread that asks for them, never on the writer's.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/data/SaveWriter.h"

namespace {

using Korvane::SaveWriter;

/// A door the first job waits at, so the test knows which jobs are still queued behind it.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    void Arrive() {
        std::unique_lock lock(mutex);
        arrived = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void WaitForArrival() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return arrived; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool arrived = false;
};

struct Recorder {
    std::mutex mutex;
    std::vector<std::string> written;  // the writer thread appends
    std::vector<std::string> reported;
    std::vector<std::thread::id> reportThreads;
    std::atomic<int> wakes{0};

    SaveWriter::Job Job(std::string name, bool ok = true, Gate* gate = nullptr) {
        return [this, name, ok, gate] {
            if (gate) gate->Arrive();
            std::lock_guard lock(mutex);
            written.push_back(name);
            return SaveWriter::Outcome{ok, ok ? "" : name + " failed"};
        };
    }
    SaveWriter Make() {
        return SaveWriter(
            [this](const SaveWriter::Outcome& o) {
                reported.push_back(o.ok ? "ok" : o.cause);
                reportThreads.push_back(std::this_thread::get_id());
            },
            [this] { ++wakes; });
    }
};

TEST(SaveWriter, TheNewestSnapshotReplacesTheOneWaitingButNeverTheOneBeingWritten) {
    Recorder rec;
    Gate gate;
    SaveWriter writer(rec.Make());
    writer.Submit(rec.Job("first", true, &gate));
    gate.WaitForArrival();  // "first" is being written
    writer.Submit(rec.Job("second"));
    writer.Submit(rec.Job("third"));
    writer.Submit(rec.Job("fourth"));
    EXPECT_FALSE(writer.Idle());
    gate.Open();
    writer.Finish();
    EXPECT_TRUE(writer.Idle());
    EXPECT_EQ(rec.written, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_EQ(writer.Written(), 2);
    EXPECT_EQ(rec.reported, (std::vector<std::string>{"ok", "ok"}));
}

TEST(SaveWriter, FinishWaitsForTheWriteAndCanDropTheQueuedOne) {
    Recorder rec;
    SaveWriter writer(rec.Make());
    {
        Gate gate;
        writer.Submit(rec.Job("slow", true, &gate));
        gate.WaitForArrival();
        writer.Submit(rec.Job("queued"));
        // The door opens from another thread a little later: Finish must not return before the write.
        std::thread opener([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.Open();
        });
        writer.Finish(/*dropQueued=*/true);
        {
            std::lock_guard lock(rec.mutex);
            EXPECT_EQ(rec.written, (std::vector<std::string>{"slow"})) << "the queued job was dropped, the slow one done";
        }
        opener.join();
    }
    EXPECT_TRUE(writer.Idle());
}

TEST(SaveWriter, QueuedJobsAreWrittenBeforeTheThreadStops) {
    Recorder rec;
    Gate gate;
    {
        SaveWriter writer(rec.Make());
        writer.Submit(rec.Job("held", true, &gate));
        gate.WaitForArrival();
        writer.Submit(rec.Job("last"));
        gate.Open();
    }  // the store goes (after a quit): nothing it handed over is lost
    EXPECT_EQ(rec.written, (std::vector<std::string>{"held", "last"}));
}

TEST(SaveWriter, OutcomesAreReportedOnlyOnTheThreadThatAsksInTheOrderWritten) {
    Recorder rec;
    SaveWriter writer(rec.Make());
    writer.Submit(rec.Job("a", false));
    while (rec.wakes < 1) std::this_thread::yield();  // the writer wakes its owner after each job
    writer.Submit(rec.Job("b"));
    while (rec.wakes < 2) std::this_thread::yield();
    EXPECT_TRUE(rec.reported.empty()) << "the writer thread never calls the report itself";
    EXPECT_EQ(writer.Written(), 2);
    writer.ReportFinished();
    EXPECT_EQ(rec.reported, (std::vector<std::string>{"a failed", "ok"}));
    EXPECT_EQ(rec.reportThreads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
    writer.ReportFinished();
    EXPECT_EQ(rec.reported.size(), 2u) << "each outcome once";
}

}  // namespace
