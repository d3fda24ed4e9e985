#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The log file is process-wide: each test opens its own and leaves none open behind it.
class LogFileTest : public ::testing::Test {
protected:
    Testing::TempDir dir;
    std::string path = dir.File("mirelo.log");
    LogLevel level = Log::GetLevel();

    void SetUp() override {
        Log::SetLevel(LogLevel::Info);
        ASSERT_TRUE(Log::OpenFile(path));
    }
    void TearDown() override {
        Log::OpenFile("");
        Log::SetFileLimit(Log::defaultFileLimit);
        Log::SetLevel(level);
    }
};

TEST_F(LogFileTest, AFullFileMovesAsideAndOnlyOneOlderFileIsKept) {
    Log::SetFileLimit(1000);
    for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(i) + " of a long soak, padded out to length");
    Log::Flush();
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    EXPECT_LE(std::filesystem::file_size(path), 1000u);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 1000u);
    EXPECT_GT(std::filesystem::file_size(path + ".1"), 900u) << "rotated only when the next line no longer fits";
    const std::string current = Contents(path), older = Contents(path + ".1");
    EXPECT_NE(current.find("[info] line 99 of"), std::string::npos);
    EXPECT_EQ(current.find("line 0 "), std::string::npos);
    // The older file ends just where the current one begins.
    const size_t lastOld = older.rfind("line ");
    const int oldNumber = std::stoi(older.substr(lastOld + 5));
    EXPECT_EQ(current.rfind("[info] line " + std::to_string(oldNumber + 1) + " ", 0), 0u);
}

TEST_F(LogFileTest, OnlyWarningsAndErrorsAreFlushedPerLine) {
    Log::Info("ui event 1");
    EXPECT_EQ(Contents(path), "") << "an info line waits in the buffer";
    Log::Warning("something odd");
    EXPECT_EQ(Contents(path), "[info] ui event 1\n[warning] something odd\n");
    for (int i = 0; i < Log::flushEveryLines - 1; ++i) Log::Info("ui event");
    const size_t before = Contents(path).size();
    Log::Info("ui event");
    EXPECT_GT(Contents(path).size(), before) << "every so many lines the batch goes out";
    Log::Info("last words");
    Log::OpenFile("");  // closing (as at exit) writes what is left
    const std::string all = Contents(path);
    EXPECT_EQ(all.substr(all.size() - 18), "[info] last words\n");
}

}  // namespace
