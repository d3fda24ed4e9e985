// Progress saves asked for during a frame are written once, at the frame's end: a burst of changes costs one
// atomic write, and the file on disk after the frame (what a kill then leaves) holds the newest state.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "tests/game/data/DataTestWorld.h"

using namespace DataTesting;
using Korvane::DataCache;

namespace {

class SaveCoalesceTest : public DataTest {
protected:
    void SetUp() override {
        // Counts the progress file's writes that reach the rename (every complete atomic write does).
        Engine::AtomicFile::SetBeforeRenameHook([this](const std::string& temp) {
            if (temp.find("PlayerInfo.json.tmp") != std::string::npos) ++writes;
            return true;
        });
    }
    void TearDown() override { Engine::AtomicFile::SetBeforeRenameHook(nullptr); }

    // The record on disk now, as the next start would read it.
    Engine::Json OnDisk() const { return Engine::Json::parse(ReadFile(SavePath()).substr(3)); }

    int writes = 0;
};

TEST_F(SaveCoalesceTest, ABurstInOneFrameIsOneWriteAtTheFramesEndHoldingTheNewestState) {
    DataCache& data = Load();
    const int stage = data.PlayerInfo.StageLevel;
    writes = 0;

    int writesDuringBurst = -1;
    bool burst = true;
    world.World().AddSystem(Engine::FramePhase::Animation, [&] {
        if (!burst) return;
        burst = false;
        for (int i = 0; i < 3; ++i) data.GetNextStage();
        data.UpdateOnlineTime("2026-01-02 03:04:05");
        data.AwardByCurStage();
        writesDuringBurst = writes;
    });
    world.Step();
    EXPECT_EQ(writesDuringBurst, 0) << "nothing is written inside the frame";
    data.FinishSaves();  // the write itself is the writer thread's
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(data.SavePending());
    const Engine::Json disk = OnDisk();
    EXPECT_EQ(disk["StageLevel"], stage + 3);
    EXPECT_EQ(disk["LastOnlineTime"], "2026-01-02 03:04:05");
    EXPECT_EQ(disk["Coin"], data.PlayerInfo.Coin) << "the last change of the burst is in the file";

    world.Step(3);
    data.FinishSaves();
    EXPECT_EQ(writes, 1) << "a frame without changes writes nothing";

    data.UpdateOnlineTime("2026-01-02 03:04:06");  // between frames: written at the end of the next one
    EXPECT_EQ(writes, 1);
    world.Step();
    data.FinishSaves();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(OnDisk()["LastOnlineTime"], "2026-01-02 03:04:06");
}

TEST_F(SaveCoalesceTest, ASaveStillPendingIsWrittenAtQuitAndADirectSaveTakesThePendingOneAlong) {
    DataCache& data = Load();
    writes = 0;
    data.UpdateOnlineTime("2026-03-04 05:06:07");
    ASSERT_TRUE(data.SavePending());
    ASSERT_TRUE(data.SaveInfoToLocal());
    EXPECT_FALSE(data.SavePending());
    world.Step();
    EXPECT_EQ(writes, 1) << "the frame's end has nothing left to write";

    data.GetNextStage();
    const int stage = data.PlayerInfo.StageLevel;
    world.World().Shutdown();  // quit before any frame ended
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(OnDisk()["StageLevel"], stage);
    EXPECT_EQ(Reload().PlayerInfo.StageLevel, stage);
}

TEST_F(SaveCoalesceTest, TheFrameGoesOnWhileTheWriterSavesAndQuitWaitsForTheWrite) {
    DataCache& data = Load();
    // The progress file's next write stops before its rename until the test lets it go.
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, released = false;
    Engine::AtomicFile::SetBeforeRenameHook([&](const std::string& temp) {
        if (temp.find("PlayerInfo.json.tmp") == std::string::npos) return true;
        std::unique_lock lock(mutex);
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        ++writes;
        return true;
    });
    const int stageBefore = Engine::Json::parse(ReadFile(SavePath()).substr(3))["StageLevel"];
    writes = 0;
    data.GetNextStage();
    const int stage = data.PlayerInfo.StageLevel;
    world.Step();
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return held; });
    }
    world.Step(2);  // the frame loop does not wait for the disk
    EXPECT_FALSE(data.SavesIdle());
    EXPECT_EQ(OnDisk()["StageLevel"], stageBefore) << "not renamed yet";

    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    });
    world.World().Shutdown();  // quit while the save is on its way
    release.join();
    EXPECT_EQ(writes, 1) << "quit waited for the write and found nothing newer to write";
    EXPECT_EQ(OnDisk()["StageLevel"], stage);
}

}  // namespace
