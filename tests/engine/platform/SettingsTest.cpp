/*
 * Checks that settings come back after a restart or a second load, and that damaged, unreadable or
 * half-written files do not cost good data. World tests change or replace the file, call Restart
 * and read again. Store tests open a SettingsStore on a temporary folder and look at the files
 * directly or through a second store. AtomicFile does the raw writes and also carries the fault
 * and rename hooks, which stay in force until cleared, so a test that sets one clears it before
 * its next ordinary file call.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Settings.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

TEST(SettingsTest, ValuesSurviveARestart) {
    Testing::HeadlessWorld world;
    Settings::SetInt("Day", 20261223);
    Settings::SetFloat("Volume", 0.75f);
    Settings::SetString("principle", "accepted");
    Settings::SetInt("TodayCount", 3);
    Settings::DeleteKey("TodayCount");
    world.Restart();
    EXPECT_EQ(Settings::GetInt("Day"), 20261223);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Settings::GetString("principle"), "accepted");
    EXPECT_FALSE(Settings::HasKey("TodayCount"));
    EXPECT_EQ(Settings::GetInt("TodayCount", -1), -1);
    EXPECT_EQ(Settings::GetInt("principle", 4), 4) << "a text read as an integer gives the default";
}

TEST(SettingsTest, ACorruptFileIsKeptAsideAndTheGameGoesOn) {
    Testing::HeadlessWorld world;
    const std::string file = world.World().Settings().FilePath();
    // Replaces the file under a running world. Nothing was set before, and the checks below need
    // the restart to meet these bytes rather than a fresh save.
    AtomicFile::Write(file, "{ not json");
    world.Restart();
    EXPECT_FALSE(Settings::HasKey("Day"));
    EXPECT_TRUE(std::filesystem::exists(file + ".corrupt"));
    EXPECT_TRUE(world.Log().ContainsSubstring("is unreadable"));
    Settings::SetInt("Day", 1);
    world.Restart();
    EXPECT_EQ(Settings::GetInt("Day"), 1);
}

TEST(SettingsTest, AnEntryWithoutItsValueReadsAsMissingAndTheRestIsKept) {
    Testing::HeadlessWorld world;
    const std::string file = world.World().Settings().FilePath();
    // Three entries are good and six are bad, each in its own way: a missing value, a missing
    // type, a bare number, and three numbers out of range. 4294967296 is 2 to the 32nd, so cut to
    // 32 bits it would quietly read as 0; 1e300 is far above the largest float, about 3.4e38.
    ASSERT_TRUE(AtomicFile::Write(file, R"({
        "Day": { "type": "int", "value": 20261223 },
        "Lost": { "type": "int" },
        "Typeless": { "value": 3 },
        "Plain": 5,
        "Huge": { "type": "int", "value": 1e300 },
        "Wide": { "type": "int", "value": 4294967296 },
        "Far": { "type": "float", "value": 1e300 },
        "Volume": { "type": "float", "value": 0.5 },
        "principle": { "type": "string", "value": "accepted" } })"));
    world.Restart();
    EXPECT_EQ(Settings::GetInt("Day"), 20261223);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Settings::GetString("principle"), "accepted");
    for (const char* key : {"Lost", "Typeless", "Plain", "Huge", "Wide", "Far"}) {
        EXPECT_FALSE(Settings::HasKey(key)) << key;
        EXPECT_TRUE(world.Log().ContainsSubstring("entry \"" + std::string(key) + "\"")) << key;
    }
    EXPECT_TRUE(world.Log().Contains("Settings file " + file + ": entry \"Lost\" has no type and value; left out"));
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt")) << "a readable file with a bad entry is not broken";
}

// Saves from several threads: each must land, the file after them must hold every change, and no temporary
// file may stay. With one temporary name shared by all, about half of them failed.
TEST(SettingsTest, SavesFromSeveralThreadsAllLand) {
    Testing::TempDir dir;
    LogCapture log;
    constexpr int threads = 4;
    constexpr int keysEach = 20;
    {
        // The inner block ends the store's life before the log is checked and the file reread, so
        // whatever it does on destruction counts too.
        SettingsStore store(dir.Path());
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&store, t] {
                // Keys differ between threads, and the value tells both parts: thread 2 at k = 7
                // sets k2-7 to 207. With k below 100, no two of the 80 values are equal.
                for (int k = 0; k < keysEach; ++k) store.SetInt("k" + std::to_string(t) + "-" + std::to_string(k), t * 100 + k);
            });
        // The workers hold the store by reference, so they must be joined before the block
        // destroys it.
        for (auto& w : workers) w.join();
    }
    EXPECT_FALSE(log.ContainsSubstring("Cannot save settings"));
    SettingsStore reread(dir.Path());
    for (int t = 0; t < threads; ++t)
        for (int k = 0; k < keysEach; ++k)
            EXPECT_EQ(reread.GetInt("k" + std::to_string(t) + "-" + std::to_string(k), -1), t * 100 + k) << t << " " << k;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    // The whole listing is compared, so a leftover temporary file or a set-aside .corrupt copy
    // fails the test as well.
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST(SettingsTest, LeftoversOfAKilledSaveAreRemovedAtLoad) {
    Testing::TempDir dir;
    ASSERT_TRUE(AtomicFile::Write(dir.File("settings.json"), R"({"Day": {"type": "int", "value": 5}})"));
    ASSERT_TRUE(AtomicFile::Write(dir.File("settings.json.tmp"), "{ half"));
    ASSERT_TRUE(AtomicFile::Write(dir.File("settings.json.tmp-31337-2"), "{ half"));
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("Day"), 5);
    EXPECT_FALSE(std::filesystem::exists(dir.File("settings.json.tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("settings.json.tmp-31337-2")));
}

// A file the disk would not give back is not an empty file: the run keeps its settings in memory, says so,
// and leaves the file for the next start.
TEST(SettingsTest, AFileThatCannotBeReadIsNotWrittenOver) {
    for (const int error : {EIO, EMFILE, EACCES}) {
        Testing::TempDir dir;
        LogCapture log;
        const std::string file = dir.File("settings.json");
        const std::string bytes = R"({"Day": {"type": "int", "value": 5}})";
        ASSERT_TRUE(AtomicFile::Write(file, bytes));
        // Set only after the file is in place, because the hook makes every open report the error;
        // returning 0 lets other operations through.
        AtomicFile::SetFaultHook([error](AtomicFile::Op op, const std::string&) { return op == AtomicFile::Op::Open ? error : 0; });
        {
            SettingsStore store(dir.Path());
            // Cleared as soon as the constructor has tried to load. From here the disk works, so
            // the failing Save below comes from the store remembering the failed load and not from
            // the hook.
            AtomicFile::SetFaultHook(nullptr);
            EXPECT_FALSE(store.HasKey("Day")) << error;
            EXPECT_TRUE(log.ContainsSubstring("Settings file " + file + " cannot be read (" + std::strerror(error))) << error;
            store.SetInt("Day", 6);
            EXPECT_EQ(store.GetInt("Day"), 6) << error;  // in memory
            EXPECT_FALSE(store.Save()) << error;
        }
        EXPECT_EQ(AtomicFile::Read(file).value_or(""), bytes) << error;
        EXPECT_EQ(SettingsStore(dir.Path()).GetInt("Day"), 5) << error;
    }
}

TEST(AtomicFileTest, ACrashBeforeTheRenameLeavesTheOldFileReadable) {
    Testing::TempDir dir;
    const std::string path = dir.File("Infos/PlayerInfo.json");
    ASSERT_TRUE(AtomicFile::Write(path, "old contents"));
    std::string temp;
    // The hook gets the temporary path just before the rename, and false makes Write stop there
    // and report failure.
    AtomicFile::SetBeforeRenameHook([&temp](const std::string& t) {
        temp = t;
        return false;  // the process "dies" here
    });
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(path, "new contents that never land", &error));
    // Without this the next Write would stop as well, and the hook would keep a reference to the
    // local temp after the test.
    AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "old contents");
    EXPECT_TRUE(std::filesystem::exists(temp)) << "like a real crash, the temporary file stays behind";
    ASSERT_TRUE(AtomicFile::Write(path, "next save"));
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "next save");
    EXPECT_EQ(AtomicFile::RemoveLeftovers(path), 1);  // what the next start does
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "next save");
}

TEST(AtomicFileTest, AnUnwritableTargetReportsWhy) {
    Testing::TempDir dir;
    const std::string blocker = dir.File("file");
    ASSERT_TRUE(AtomicFile::Write(blocker, "x"));
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(blocker + "/inside.json", "y", &error));  // a file where a folder should be
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AtomicFile::Read(blocker).value_or(""), "x");
}

}  // namespace
