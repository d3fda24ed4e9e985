// A save the disk refuses (a read-only folder, a full disk): the player is told by a toast once per cause, the
// progress stays in memory, and the next save (the one on the way out included) tries again.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Text.h"
#include "game/data/DataCache.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "tests/game/ui/ToastTestWorld.h"

namespace {

// What the player reads before the cause, in the default language.
const std::string kToldPrefix = "进度未能保存，下次保存时重试：";

using Engine::AtomicFile;
using Korvane::DataCache;
using Korvane::ToastManager;

class SaveFailure : public UiTesting::ToastTest {
protected:
    void SetUp() override {
        MakeUpperCanvas();
        cache = DataCache::Instance();
        ASSERT_NE(cache, nullptr);
        cache->LoadData();
        ASSERT_TRUE(std::filesystem::exists(SavePath())) << "a new player is saved at once";
    }
    void TearDown() override { AtomicFile::SetFaultHook(nullptr); }

    std::string SavePath() const { return world.DataDir() + "/Infos/PlayerInfo.json"; }

    /// Every write of the progress file fails at `op` with `error`, as the disk would.
    static void DiskFails(AtomicFile::Op op, int error) {
        AtomicFile::SetFaultHook([op, error](AtomicFile::Op o, const std::string& path) {
            return o == op && path.find("PlayerInfo.json") != std::string::npos ? error : 0;
        });
    }

    int CoinsOnDisk() const {
        auto bytes = AtomicFile::Read(SavePath());
        if (!bytes) return -1;
        if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) bytes->erase(0, 3);
        return Engine::Json::parse(*bytes).at("Coin").get<int>();
    }

    /// The texts of every toast shown so far (on screen or already faded and waiting for reuse).
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (auto* toast : ToastManager::Instance()->ActiveClips()) texts.push_back(toast->Content()->GetText());
        return texts;
    }

    DataCache* cache = nullptr;
};

TEST_F(SaveFailure, EachCauseIsToldOnceAndTheProgressWaitsInMemoryForTheNextSave) {
    const int before = CoinsOnDisk();
    DiskFails(AtomicFile::Op::Open, EROFS);
    cache->PlayerInfo.Coin = before + 100;
    EXPECT_FALSE(cache->SaveInfoToLocal());
    EXPECT_TRUE(Toasts().empty()) << "the toast waits for the end of the frame";
    world.Step();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{kToldPrefix + "Read-only file system"}));

    // The same trouble again, by a save asked for at a frame's end as play asks for them: no second toast.
    cache->PlayerInfo.Coin += 1;
    cache->RequestSave();
    world.Step(2);
    cache->FinishSaves();
    world.Step();
    EXPECT_EQ(Toasts().size(), 1u) << "one toast per cause";
    EXPECT_FALSE(cache->SavePending());

    // Another cause is told too.
    DiskFails(AtomicFile::Op::Write, ENOSPC);
    EXPECT_FALSE(cache->SaveInfoToLocal());
    world.Step();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{kToldPrefix + "Read-only file system",
                                                   kToldPrefix + "No space left on device"}));
    EXPECT_EQ(CoinsOnDisk(), before) << "the old file is untouched";

    // The disk is back: the next save writes everything the failed ones held.
    AtomicFile::SetFaultHook(nullptr);
    cache->PlayerInfo.Diamond += 5;
    cache->RequestSave();
    world.Step();
    cache->FinishSaves();
    EXPECT_EQ(CoinsOnDisk(), before + 101);
    EXPECT_EQ(cache->SaveProblemsShown().size(), 2u);
}

TEST_F(SaveFailure, AFailureOnTheWriterThreadIsToldOnTheMainThreadAtTheNextFrame) {
    DiskFails(AtomicFile::Op::Open, EROFS);
    cache->PlayerInfo.Coin += 3;
    cache->RequestSave();
    world.Step();  // queued at the frame's end
    while (!cache->SavesIdle()) std::this_thread::yield();
    EXPECT_TRUE(cache->SaveProblemsShown().empty()) << "the writer thread does not touch the store";
    world.Step();
    EXPECT_EQ(cache->SaveProblemsShown(), (std::vector<std::string>{"Read-only file system"}));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{kToldPrefix + "Read-only file system"}));
}

TEST_F(SaveFailure, AFailedSaveIsRetriedOnTheWayOutWithNothingNewToSave) {
    const int before = CoinsOnDisk();
    DiskFails(AtomicFile::Op::Rename, EIO);
    cache->PlayerInfo.Coin = before + 7;
    EXPECT_FALSE(cache->SaveInfoToLocal());
    EXPECT_FALSE(cache->SavePending()) << "nothing asks for a save any more";
    AtomicFile::SetFaultHook(nullptr);
    world.Restart();  // the game quits: the world shuts down
    EXPECT_EQ(CoinsOnDisk(), before + 7);
}

}  // namespace
