#include <gtest/gtest.h>

#include <filesystem>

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

TEST(AtomicFileTest, ACrashBeforeTheRenameLeavesTheOldFileReadable) {
    Testing::TempDir dir;
    const std::string path = dir.File("Infos/PlayerInfo.json");
    ASSERT_TRUE(AtomicFile::Write(path, "old contents"));
    AtomicFile::SetBeforeRenameHook([](const std::string&) { return false; });  // the process "dies" here
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(path, "new contents that never land", &error));
    AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "old contents");
    EXPECT_TRUE(std::filesystem::exists(path + ".tmp")) << "like a real crash, the temporary file stays behind";
    ASSERT_TRUE(AtomicFile::Write(path, "next save"));  // a later save replaces the leftover
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "next save");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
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
