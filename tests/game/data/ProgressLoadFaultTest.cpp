// The progress file at start-up when the file system fails: a stat, open or read that fails is not "no save"
// and not "a broken save". A passing error is retried and the progress loads; a lasting one is said in the
// log, and nothing is moved aside or written over the file until a later start reads it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "tests/game/data/DataTestWorld.h"

namespace fs = std::filesystem;
using namespace DataTesting;
using Engine::AtomicFile;
using Korvane::DataCache;
using Korvane::JsonRecorder;

namespace {

struct Fault {
    const char* what;
    AtomicFile::Op op;
    bool onFolder;  ///< the "Infos" folder rather than the file
    int error;
};

const Fault faults[] = {
    {"stat of the folder, EIO", AtomicFile::Op::Stat, true, EIO},
    {"stat of the folder, full file table", AtomicFile::Op::Stat, true, ENFILE},
    {"stat of the save, EIO", AtomicFile::Op::Stat, false, EIO},
    {"stat of the save, full file table", AtomicFile::Op::Stat, false, ENFILE},
    {"open, EMFILE", AtomicFile::Op::Open, false, EMFILE},
    {"open, EACCES", AtomicFile::Op::Open, false, EACCES},
    {"open, EIO", AtomicFile::Op::Open, false, EIO},
    {"read, EIO", AtomicFile::Op::Read, false, EIO},
};

class ProgressLoadFaultTest : public DataTest {
protected:
    ProgressLoadFaultTest() { JsonRecorder::SetRetryPauseMs(0); }
    ~ProgressLoadFaultTest() override {
        AtomicFile::SetFaultHook(nullptr);
        JsonRecorder::SetRetryPauseMs(40);
    }

    /// A saved player with progress a new one does not have; returns the file's bytes.
    std::string SaveProgress() {
        DataCache& data = Load();
        data.PlayerInfo.Coin = 4321;
        data.PlayerInfo.StageLevel = 2;
        EXPECT_TRUE(data.SaveInfoToLocal());
        return ReadFile(SavePath());
    }

    /// Makes the fault's call fail with its errno, the first `times` times (-1: always).
    void Inject(const Fault& f, int times) {
        const std::string target = f.onFolder ? world.DataDir() + "/Infos" : SavePath();
        auto left = std::make_shared<int>(times);
        AtomicFile::SetFaultHook([f, target, left](AtomicFile::Op op, const std::string& path) {
            if (op != f.op || fs::path(path) != fs::path(target) || *left == 0) return 0;
            if (*left > 0) --*left;
            return f.error;
        });
    }
};

TEST_F(ProgressLoadFaultTest, APassingErrorIsRetriedAndTheProgressLoads) {
    for (const Fault& f : faults) {
        const std::string bytes = SaveProgress();
        Inject(f, 1);
        DataCache& data = Reload();
        AtomicFile::SetFaultHook(nullptr);
        EXPECT_FALSE(data.CreatedNewInfo()) << f.what;
        EXPECT_EQ(data.PlayerInfo.Coin, 4321) << f.what;
        EXPECT_EQ(data.PlayerInfo.StageLevel, 2) << f.what;
        EXPECT_TRUE(BrokenCopies().empty()) << f.what;
        EXPECT_TRUE(data.SaveInfoToLocal()) << f.what;  // the store loaded: saves go through
    }
}

TEST_F(ProgressLoadFaultTest, ALastingErrorKeepsTheFileAndRefusesSaves) {
    for (const Fault& f : faults) {
        const std::string bytes = SaveProgress();
        Inject(f, -1);
        world.Log().Clear();
        DataCache& data = Reload();
        // The run goes on with a new player in memory...
        EXPECT_TRUE(data.CreatedNewInfo()) << f.what;
        EXPECT_EQ(data.PlayerInfo.Coin, 500) << f.what;
        // ...says what happened, naming the file and the error...
        const std::string named = "JsonRecorder: " + SavePath();
        bool said = false;
        for (const auto& entry : world.Log().Entries())
            said = said || (entry.level == Engine::LogLevel::Error && entry.text.rfind(named, 0) == 0 &&
                            entry.text.find(std::strerror(f.error)) != std::string::npos);
        EXPECT_TRUE(said) << f.what;
        // ...and never writes over the file, nor moves it aside: not at load, not at a later save.
        data.PlayerInfo.Coin = 1;
        EXPECT_FALSE(data.SaveInfoToLocal()) << f.what;
        AtomicFile::SetFaultHook(nullptr);
        EXPECT_FALSE(data.SaveInfoToLocal()) << f.what << ": the disk is back, but this run never loaded";
        EXPECT_EQ(ReadFile(SavePath()), bytes) << f.what;
        EXPECT_TRUE(BrokenCopies().empty()) << f.what;

        // The next start reads the progress, and saves again.
        DataCache& next = Reload();
        EXPECT_FALSE(next.CreatedNewInfo()) << f.what;
        EXPECT_EQ(next.PlayerInfo.Coin, 4321) << f.what;
        next.PlayerInfo.Coin = 4322;
        EXPECT_TRUE(next.SaveInfoToLocal()) << f.what;
        EXPECT_EQ(Reload().PlayerInfo.Coin, 4322) << f.what;
    }
}

// A broken save that cannot be moved aside is not written over either (both ways a file is found broken:
// it does not parse, or it parses to something that is no record).
TEST_F(ProgressLoadFaultTest, ABrokenSaveThatCannotBeMovedAsideIsNotOverwritten) {
    for (const char* damaged : {"{\"Coin\": 43", "[1, 2]"}) {
        SaveProgress();
        WriteSave(damaged);
        AtomicFile::SetFaultHook([](AtomicFile::Op op, const std::string& path) {
            return op == AtomicFile::Op::Rename && path.find(".broken-") != std::string::npos ? EIO : 0;
        });
        world.Log().Clear();
        DataCache& data = Reload();
        AtomicFile::SetFaultHook(nullptr);
        EXPECT_TRUE(data.CreatedNewInfo()) << damaged;
        EXPECT_TRUE(world.Log().ContainsSubstring("could not be kept aside")) << damaged;
        EXPECT_FALSE(data.SaveInfoToLocal()) << damaged;
        EXPECT_EQ(ReadFile(SavePath()), damaged);
        EXPECT_TRUE(BrokenCopies().empty()) << damaged;
        // Once it can be moved, the next start does so and writes a new player.
        EXPECT_TRUE(Reload().CreatedNewInfo()) << damaged;
        ASSERT_EQ(BrokenCopies().size(), 1u) << damaged;
        EXPECT_EQ(ReadFile(BrokenCopies()[0]), damaged);
        EXPECT_FALSE(Reload().CreatedNewInfo()) << damaged;
        RemoveBrokenCopies();
    }
}

// Not there at all is still a new player, saved at once (a failed stat must not be mistaken for this, nor
// this for a failure).
TEST_F(ProgressLoadFaultTest, AMissingSaveOrFolderStillStartsANewPlayer) {
    for (bool folderToo : {false, true}) {
        SaveProgress();
        fs::remove_all(folderToo ? world.DataDir() + "/Infos" : SavePath());
        DataCache& data = Reload();
        EXPECT_TRUE(data.CreatedNewInfo()) << folderToo;
        EXPECT_EQ(data.PlayerInfo.Coin, 500) << folderToo;
        EXPECT_TRUE(fs::exists(SavePath())) << folderToo;
        EXPECT_FALSE(JsonRecorder::SavesRefused(data.FileName())) << folderToo;
    }
}

// A save killed before its rename leaves a temporary file beside the progress; the next start removes it,
// whether the progress file is there or not.
TEST_F(ProgressLoadFaultTest, LeftoversOfAKilledSaveAreRemovedAtStart) {
    for (bool withSave : {true, false}) {
        SaveProgress();
        if (!withSave) fs::remove(SavePath());
        const std::string infos = world.DataDir() + "/Infos/";
        for (const char* name : {"PlayerInfo.json.tmp", "PlayerInfo.json.tmp-99999-4"}) WriteFile(infos + name, "{\"Coin\": 9");
        DataCache& data = Reload();
        EXPECT_EQ(data.CreatedNewInfo(), !withSave);
        EXPECT_EQ(data.PlayerInfo.Coin, withSave ? 4321 : 500);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(infos)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"PlayerInfo.json"}) << withSave;
    }
}

}  // namespace
