// The progress file on disk: its bytes, a reload in another process, and the faults a save must survive
// (a truncated file, a crash between writing and renaming, values of the wrong kind).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/platform/AtomicFile.h"
#include "tests/game/data/DataTestWorld.h"

namespace fs = std::filesystem;
using namespace DataTesting;
using Korvane::DataCache;

namespace {

class ProgressFileTest : public DataTest {};

TEST_F(ProgressFileTest, FileIsIndentedUtf8WithBomInFieldOrder) {
    DataCache& data = Load();
    data.PlayerInfo.ReadGuide = {3001};
    data.PlayerInfo.BulletInKnapsack[0].EffectIds = {2995, 3000};
    ASSERT_TRUE(data.SaveInfoToLocal());

    const std::string bytes = ReadFile(SavePath());
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(3, 2), "{\n");  // indented, not one line

    const auto json = Engine::OrderedJson::parse(bytes.substr(3));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Rank", "StageLevel", "StageProgress", "CP", "Hp", "Atk", "Coin",
                                              "Diamond", "LastOnlineTime", "ReadGuide", "EnterLevelUp",
                                              "EnterReforge", "BulletInKnapsack", "BulletInUsing"}));
    EXPECT_TRUE(json["LastOnlineTime"].is_null());
    ASSERT_EQ(json["BulletInKnapsack"].size(), 4u);
    for (const auto& bullet : json["BulletInKnapsack"]) {
        std::vector<std::string> bulletKeys;
        for (const auto& [key, value] : bullet.items()) bulletKeys.push_back(key);
        EXPECT_EQ(bulletKeys, (std::vector<std::string>{"Rank", "ConfigId", "EffectIds"}));
    }
    EXPECT_EQ(json["BulletInKnapsack"][0]["EffectIds"], Engine::OrderedJson({2995, 3000}));
}

// The record as another process reads it back from the same data folder.
Korvane::PlayerInfo LoadInChildProcess(const std::string& dataDir, const std::string& outPath) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 1;
        try {
            Engine::WorldConfig config;
            config.assetsRoot = FixtureAssets();
            config.dataDir = dataDir;
            Engine::World childWorld(config);
            DataCache* cache = DataCache::Instance();
            cache->LoadData();
            if (!cache->CreatedNewInfo()) {
                WriteFile(outPath, Korvane::ToJson(cache->PlayerInfo).dump());
                code = 0;
            }
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child could not reload the save";
    return Korvane::PlayerInfoFromJson(Engine::Json::parse(ReadFile(outPath)));
}

TEST(ProgressFileProcess, ASaveReloadsFieldByFieldInANewProcess) {
    Testing::TempDir dataDir;
    Korvane::PlayerInfo written;
    {
        Engine::WorldConfig config;
        config.assetsRoot = FixtureAssets();
        config.dataDir = dataDir.Path();
        Engine::World w(config);
        DataCache* cache = DataCache::Instance();
        cache->LoadData();
        auto& p = cache->PlayerInfo;
        p.Rank = 3;
        p.StageLevel = 2;
        p.StageProgress = 2;
        p.CP = 6;
        p.Hp = 180;
        p.Coin = 123456;
        p.Diamond = 789;
        p.LastOnlineTime = "2026-12-23 05:59:01";
        p.ReadGuide = {3001, 3003};
        p.EnterLevelUp = true;
        p.BulletInKnapsack[1].Rank = 3;
        p.BulletInKnapsack[2].EffectIds = {3000, 2996, 2997, 2998, 2999};
        Korvane::BulletInfo extra;
        extra.Rank = 2;
        extra.ConfigId = 1005;
        extra.EffectIds = {2995};
        p.BulletInKnapsack.push_back(extra);
        p.BulletInUsing = {4, 0, 2, 1};
        ASSERT_TRUE(cache->SaveInfoToLocal());
        written = p;
    }  // the world (and its store) is gone before the other process starts

    const auto r = LoadInChildProcess(dataDir.Path(), dataDir.Path() + "/reloaded.json");
    EXPECT_EQ(r.Rank, written.Rank);
    EXPECT_EQ(r.StageLevel, written.StageLevel);
    EXPECT_EQ(r.StageProgress, written.StageProgress);
    EXPECT_EQ(r.CP, 0);  // combat points never survive a load
    EXPECT_EQ(r.Hp, written.Hp);
    EXPECT_EQ(r.Atk, 0.0f);  // recomputed by the roster, not read
    EXPECT_EQ(r.Coin, written.Coin);
    EXPECT_EQ(r.Diamond, written.Diamond);
    EXPECT_EQ(r.LastOnlineTime, written.LastOnlineTime);
    EXPECT_EQ(r.ReadGuide, written.ReadGuide);
    EXPECT_EQ(r.EnterLevelUp, written.EnterLevelUp);
    EXPECT_EQ(r.EnterReforge, written.EnterReforge);
    ASSERT_EQ(r.BulletInKnapsack.size(), written.BulletInKnapsack.size());
    for (size_t i = 0; i < r.BulletInKnapsack.size(); ++i) {
        EXPECT_EQ(r.BulletInKnapsack[i].Rank, written.BulletInKnapsack[i].Rank) << i;
        EXPECT_EQ(r.BulletInKnapsack[i].ConfigId, written.BulletInKnapsack[i].ConfigId) << i;
        EXPECT_EQ(r.BulletInKnapsack[i].EffectIds, written.BulletInKnapsack[i].EffectIds) << i;
    }
    EXPECT_EQ(r.BulletInUsing, written.BulletInUsing);
}

TEST_F(ProgressFileTest, AnUnusableSaveIsKeptAsideAndANewPlayerWritten) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"not an object", [](const std::string&) { return std::string("[1, 2]"); }},
    };
    for (const auto& c : cases) {
        DataCache& data = Load();
        data.PlayerInfo.Coin = 4321;
        ASSERT_TRUE(data.SaveInfoToLocal());
        RemoveBrokenCopies();
        const std::string damaged = c.damage(ReadFile(SavePath()));
        WriteSave(damaged);

        world.Log().Clear();
        DataCache& fresh = Reload();
        EXPECT_TRUE(fresh.CreatedNewInfo()) << c.what;
        EXPECT_EQ(fresh.PlayerInfo.Coin, 500) << c.what;
        const auto broken = BrokenCopies();
        ASSERT_EQ(broken.size(), 1u) << c.what;
        EXPECT_EQ(ReadFile(broken[0]), damaged) << c.what;  // the player's bytes survive untouched
        EXPECT_TRUE(world.Log().ContainsSubstring("kept as " + broken[0])) << c.what;
        // The new player is on disk and loads.
        EXPECT_FALSE(Reload().CreatedNewInfo()) << c.what;
    }
}

TEST_F(ProgressFileTest, ACrashBeforeTheRenameLeavesThePreviousSaveLoadable) {
    DataCache& data = Load();
    data.PlayerInfo.Coin = 1234;
    ASSERT_TRUE(data.SaveInfoToLocal());

    std::string tempPath;
    Engine::AtomicFile::SetBeforeRenameHook([&](const std::string& temp) {
        tempPath = temp;
        return false;  // the process "dies" here
    });
    data.PlayerInfo.Coin = 9999;
    EXPECT_FALSE(data.SaveInfoToLocal());
    EXPECT_FALSE(tempPath.empty());

    // A dead process saves nothing more: the hook stays until the restart, so that the retry of the failed
    // save on the way out (which a clean restart runs) stops at the same point.
    DataCache& reloaded = Reload();
    Engine::AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_FALSE(reloaded.CreatedNewInfo());
    EXPECT_EQ(reloaded.PlayerInfo.Coin, 1234);
    EXPECT_TRUE(BrokenCopies().empty());
    EXPECT_FALSE(fs::exists(tempPath)) << "the next start removes the unfinished save";
}

// A save whose bytes the file already holds, as this process's last write left it, has nothing to write; any
// change to the file in between (another writer, a removal) and any change to the record make it write again,
// and the file ends holding the record.
TEST_F(ProgressFileTest, ASaveOfWhatTheFileHoldsWritesOnlyWhenTheFileOrTheRecordChanged) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file, DataCache&)> between;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](const std::string&, DataCache&) {}, false},
        {"the record changed", [](const std::string&, DataCache& data) { data.PlayerInfo.Coin += 1; }, true},
        {"another writer changed the file", [](const std::string& file, DataCache&) { WriteFile(file, "{}"); }, true},
        {"the file was removed", [](const std::string& file, DataCache&) { fs::remove(file); }, true},
        // Same inode, same size, and the old modification time put back (as cp -p or touch -r do): only the
        // change time, which no one can set, tells.
        {"another writer rewrote it in place, same size, old time restored",
         [](const std::string& file, DataCache&) {
             struct stat before {};
             ASSERT_EQ(::stat(file.c_str(), &before), 0);
             std::string bytes = ReadFile(file);
             const size_t at = bytes.find("\"Coin\": 500");
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, 11, "\"Coin\": 400");
             WriteFile(file, bytes);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
             struct stat after {};
             ASSERT_EQ(::stat(file.c_str(), &after), 0);
             ASSERT_EQ(after.st_ino, before.st_ino);
             ASSERT_EQ(after.st_size, before.st_size);
         },
         true},
    };
    DataCache& data = Load();
    int writes = 0;
    Engine::AtomicFile::SetBeforeRenameHook([&](const std::string&) {
        ++writes;
        return true;
    });
    for (const Case& c : cases) {
        data.PlayerInfo.Coin = 500;
        ASSERT_TRUE(data.SaveInfoToLocal()) << c.what;
        c.between(SavePath(), data);
        writes = 0;
        EXPECT_TRUE(data.SaveInfoToLocal()) << c.what;
        EXPECT_EQ(writes, c.writes ? 1 : 0) << c.what;
        const std::string expected = ReadFile(SavePath());
        EXPECT_NE(expected.find("\"Coin\": " + std::to_string(data.PlayerInfo.Coin)), std::string::npos) << c.what;
    }
    // A failed write forgets what the file held: the same record is written again next time.
    data.PlayerInfo.Coin = 600;
    ASSERT_TRUE(data.SaveInfoToLocal());
    Engine::AtomicFile::SetBeforeRenameHook([](const std::string&) { return false; });
    data.PlayerInfo.Coin = 601;
    EXPECT_FALSE(data.SaveInfoToLocal());
    data.PlayerInfo.Coin = 600;
    writes = 0;
    Engine::AtomicFile::SetBeforeRenameHook([&](const std::string&) {
        ++writes;
        return true;
    });
    EXPECT_TRUE(data.SaveInfoToLocal());
    EXPECT_EQ(writes, 1);
    Engine::AtomicFile::SetBeforeRenameHook(nullptr);
}

TEST_F(ProgressFileTest, AFailedSaveKeepsTheStateInMemory) {
    DataCache& data = Load();
    // A folder where the file should be: the write cannot succeed.
    fs::remove(SavePath());
    fs::create_directories(SavePath() + "/blocker");
    data.PlayerInfo.Coin = 77;
    EXPECT_FALSE(data.SaveInfoToLocal());
    EXPECT_EQ(data.PlayerInfo.Coin, 77);
    fs::remove_all(SavePath());
}

// One field of the wrong kind costs only itself: it takes its default (or the repair validation gives that),
// every other field loads as saved, the warning names the field, and the original bytes are kept aside.
TEST_F(ProgressFileTest, AWrongTypedFieldKeepsEveryOtherField) {
    const Engine::Json good = Engine::Json::parse(R"({
        "Rank": 2, "StageLevel": 2, "StageProgress": 2, "CP": 0, "Hp": 90, "Atk": 0, "Coin": 4321, "Diamond": 765,
        "LastOnlineTime": "2026-01-02 03:04:05", "ReadGuide": [3001, 3002], "EnterLevelUp": true, "EnterReforge": true,
        "BulletInKnapsack": [{"Rank": 1, "ConfigId": 1001, "EffectIds": [2995, 2996, 2997, 2998, 2999]},
                             {"Rank": 2, "ConfigId": 1002, "EffectIds": [3000]},
                             {"Rank": 1, "ConfigId": 1003, "EffectIds": []}],
        "BulletInUsing": [2, 0, 1]})");
    struct Case {
        const char* pointer;    ///< the damaged field
        const char* saved;      ///< what the file holds there
        const char* loaded;     ///< what the field loads as
        const char* warnedFor;  ///< the field the warning names
        const char* alsoPointer = nullptr;  ///< a field the repair changes with it
        const char* alsoLoaded = nullptr;
    };
    const Case cases[] = {
        {"/Coin", R"("123")", "0", "field Coin:"},
        {"/Coin", "12.7", "0", "field Coin:"},
        {"/Diamond", "[765]", "0", "field Diamond:"},
        {"/ReadGuide", R"("3001")", "[]", "field ReadGuide:"},
        {"/ReadGuide", R"([3001, "3002"])", "[3001]", "field ReadGuide[1]:"},
        // 0 is pulled into the rank table, and a bullet above the player's rank comes down with it.
        {"/Rank", R"("2")", "1", "field Rank:", "/BulletInKnapsack/1/Rank", "1"},
        {"/Hp", R"("90")", "150", "field Hp:"},                        // 0 heals to the rank's maximum
        // No stage 0: play resumes at the first step of stage 1.
        {"/StageLevel", "2.5", "1", "field StageLevel:", "/StageProgress", "1"},
        {"/LastOnlineTime", "20260102", "null", "field LastOnlineTime:"},
        {"/EnterLevelUp", R"("yes")", "false", "field EnterLevelUp:"},
        {"/BulletInKnapsack/1/Rank", R"("2")", "1", "BulletInKnapsack[1] field Rank:"},
        {"/BulletInKnapsack/0/EffectIds", R"([2995, "2996", 2997, 2998, 2999])", "[2995, -1, 2997, 2998, 2999]",
         "BulletInKnapsack[0] field EffectIds[1]:"},                                        // an empty slot; the others keep their place
        {"/BulletInKnapsack/2", R"("1003")", R"({"Rank": 1, "ConfigId": -1, "EffectIds": []})", "BulletInKnapsack[2] wants"},
        {"/BulletInUsing", R"([2, "0", 1])", "[2, -1, 1]", "field BulletInUsing[1]:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.saved);
        const Engine::Json::json_pointer at(c.pointer);
        Engine::Json damaged = good;
        damaged[at] = Engine::Json::parse(c.saved);
        Engine::Json expected = good;
        expected[at] = Engine::Json::parse(c.loaded);
        if (c.alsoPointer) expected[Engine::Json::json_pointer(c.alsoPointer)] = Engine::Json::parse(c.alsoLoaded);
        RemoveBrokenCopies();
        WriteSave(damaged.dump(2));

        world.Log().Clear();
        DataCache& data = Reload();
        EXPECT_FALSE(data.CreatedNewInfo());
        EXPECT_EQ(Engine::Json::parse(Korvane::ToJson(data.PlayerInfo).dump()), expected);
        EXPECT_TRUE(world.Log().ContainsSubstring(std::string("DataCache: save repaired: ") + c.warnedFor));
        const auto broken = BrokenCopies();
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(ReadFile(broken[0]), damaged.dump(2));  // the player's bytes survive untouched
        // The repaired record was written over the name and loads without another repair.
        world.Log().Clear();
        EXPECT_EQ(Engine::Json::parse(Korvane::ToJson(Reload().PlayerInfo).dump()), expected);
        EXPECT_EQ(BrokenCopies().size(), 1u);
        EXPECT_FALSE(world.Log().ContainsSubstring("save repaired"));
    }
}

}  // namespace
