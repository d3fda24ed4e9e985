// The atomic writer's temporary files (one name per write, none left behind by a failed write, the leftovers
// of a killed save removed at start) and the fault seam the loaders' tests stand on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct FaultScope {
    explicit FaultScope(AtomicFile::FaultHook hook) { AtomicFile::SetFaultHook(std::move(hook)); }
    ~FaultScope() { AtomicFile::SetFaultHook(nullptr); }
};

// A second write of the same file while the first is between its sync and its rename: with one shared
// temporary name the second took the first one's file away, and the first failed.
TEST(AtomicFileTest, OverlappingWritesOfOneFileBothLand) {
    Testing::TempDir dir;
    const std::string path = dir.File("settings.json");
    std::vector<std::string> temps;
    bool inner = false;
    AtomicFile::SetBeforeRenameHook([&](const std::string& temp) {
        temps.push_back(temp);
        if (!inner) {
            inner = true;
            EXPECT_TRUE(AtomicFile::Write(path, "second"));
        }
        return true;
    });
    std::string error;
    const bool outer = AtomicFile::Write(path, "first", &error);
    AtomicFile::SetBeforeRenameHook(nullptr);
    EXPECT_TRUE(outer) << error;
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]);
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "first");  // the outer write renamed last
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"settings.json"});
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        AtomicFile::Op op;
        int error;
    } cases[] = {{AtomicFile::Op::Open, EMFILE}, {AtomicFile::Op::Write, ENOSPC}, {AtomicFile::Op::Rename, EIO}};
    for (const auto& c : cases) {
        Testing::TempDir dir;
        const std::string path = dir.File("PlayerInfo.json");
        ASSERT_TRUE(AtomicFile::Write(path, "old contents"));
        std::string error;
        {
            FaultScope faults([&](AtomicFile::Op op, const std::string&) { return op == c.op ? c.error : 0; });
            EXPECT_FALSE(AtomicFile::Write(path, "new contents", &error)) << static_cast<int>(c.op);
        }
        EXPECT_NE(error.find(std::strerror(c.error)), std::string::npos) << error;
        EXPECT_EQ(AtomicFile::Read(path).value_or(""), "old contents");
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"PlayerInfo.json"}) << static_cast<int>(c.op);
    }
}

TEST(AtomicFileTest, LeftoversOfKilledSavesGoAndEverythingElseStays) {
    Testing::TempDir dir;
    const std::string path = dir.File("PlayerInfo.json");
    ASSERT_TRUE(AtomicFile::Write(path, "the save"));
    for (const char* name : {"PlayerInfo.json.tmp", "PlayerInfo.json.tmp-4242-7", "PlayerInfo.json.broken-20261224-101010",
                             "Other.json.tmp", "PlayerInfo.json.tmpl"})
        ASSERT_TRUE(AtomicFile::Write(dir.File(name), "x"));

    // A save of this process under way when the clean-up runs keeps its temporary file and lands.
    int removedMidSave = -1;
    AtomicFile::SetBeforeRenameHook([&](const std::string&) {
        removedMidSave = AtomicFile::RemoveLeftovers(path);
        return true;
    });
    EXPECT_TRUE(AtomicFile::Write(path, "the next save"));
    AtomicFile::SetBeforeRenameHook(nullptr);

    EXPECT_EQ(removedMidSave, 2);
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "the next save");
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"Other.json.tmp", "PlayerInfo.json",
                                                                 "PlayerInfo.json.broken-20261224-101010",
                                                                 "PlayerInfo.json.tmpl"}));
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.File("Missing/PlayerInfo.json")), 0);  // no folder: nothing to do
}

// Only "not there" reads as missing; any other failure of stat or open is reported as the error it was.
TEST(AtomicFileTest, StatAndReadTellMissingFromFailed) {
    Testing::TempDir dir;
    const std::string path = dir.File("PlayerInfo.json");
    ASSERT_TRUE(AtomicFile::Write(path, "intact"));
    EXPECT_EQ(AtomicFile::Stat(path).kind, AtomicFile::Kind::File);
    EXPECT_EQ(AtomicFile::Stat(dir.Path()).kind, AtomicFile::Kind::Folder);
    EXPECT_EQ(AtomicFile::Stat(dir.File("none.json")).kind, AtomicFile::Kind::Missing);
    EXPECT_EQ(AtomicFile::Stat(path + "/below").kind, AtomicFile::Kind::Missing);  // ENOTDIR
    EXPECT_EQ(AtomicFile::ReadWhole(dir.File("none.json")).error, ENOENT);
    EXPECT_EQ(AtomicFile::ReadWhole(path).bytes.value_or(""), "intact");

    const struct {
        AtomicFile::Op op;
        int error;
    } cases[] = {{AtomicFile::Op::Stat, EIO}, {AtomicFile::Op::Stat, ENFILE}, {AtomicFile::Op::Open, EMFILE},
                 {AtomicFile::Op::Open, EACCES}, {AtomicFile::Op::Read, EIO}};
    for (const auto& c : cases) {
        FaultScope faults([&](AtomicFile::Op op, const std::string&) { return op == c.op ? c.error : 0; });
        if (c.op == AtomicFile::Op::Stat) {
            const auto st = AtomicFile::Stat(path);
            EXPECT_EQ(st.kind, AtomicFile::Kind::Unknown);
            EXPECT_EQ(st.error, c.error);
        } else {
            const auto read = AtomicFile::ReadWhole(path);
            EXPECT_FALSE(read.bytes);
            EXPECT_EQ(read.error, c.error);
        }
    }
    EXPECT_EQ(AtomicFile::Read(path).value_or(""), "intact");
}

}  // namespace
