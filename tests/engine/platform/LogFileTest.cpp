#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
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

/// The file's lines without their time stamps; a line without a well-formed stamp is kept whole, so that the
/// comparisons below fail on it.
std::string Bare(const std::string& contents) {
    static const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
    std::istringstream in(contents);
    std::string out, line;
    while (std::getline(in, line)) out += std::regex_replace(line, stamp, "", std::regex_constants::format_first_only) + "\n";
    return out;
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
    const std::string current = Bare(Contents(path)), older = Bare(Contents(path + ".1"));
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
    EXPECT_EQ(Bare(Contents(path)), "[info] ui event 1\n[warning] something odd\n");
    for (int i = 0; i < Log::flushEveryLines - 1; ++i) Log::Info("ui event");
    const size_t before = Contents(path).size();
    Log::Info("ui event");
    EXPECT_GT(Contents(path).size(), before) << "every so many lines the batch goes out";
    Log::Info("last words");
    Log::OpenFile("");  // closing (as at exit) writes what is left
    const std::string all = Bare(Contents(path));
    EXPECT_EQ(all.substr(all.size() - 18), "[info] last words\n");
}

TEST_F(LogFileTest, EveryLineInTheFileCarriesTheTimeInUtc) {
    const auto before = std::chrono::system_clock::now();
    Log::Warning("stamped");
    const std::string line = Contents(path);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.\d{3}Z \[warning\] stamped\n)")))
        << line;
    std::tm utc{};
    utc.tm_year = std::stoi(m[1]) - 1900;
    utc.tm_mon = std::stoi(m[2]) - 1;
    utc.tm_mday = std::stoi(m[3]);
    utc.tm_hour = std::stoi(m[4]);
    utc.tm_min = std::stoi(m[5]);
    utc.tm_sec = std::stoi(m[6]);
    const auto written = std::chrono::system_clock::from_time_t(timegm(&utc));
    // Whole seconds in the stamp: the line was written no earlier than the second before, no later than now.
    EXPECT_GE(written, std::chrono::floor<std::chrono::seconds>(before)) << "UTC, not local time";
    EXPECT_LE(written, std::chrono::system_clock::now());
}

TEST_F(LogFileTest, TheNextRunKeepsThePreviousRunsLog) {
    Log::Warning("first run");
    ASSERT_TRUE(Log::OpenFile(path));  // the next start
    EXPECT_EQ(Bare(Contents(path + ".1")), "[warning] first run\n");
    EXPECT_EQ(Contents(path), "");

    ASSERT_TRUE(Log::OpenFile(path));  // a start that logged nothing before the next one
    EXPECT_EQ(Bare(Contents(path + ".1")), "[warning] first run\n") << "an empty log does not push out a real one";

    Log::Warning("third run");
    ASSERT_TRUE(Log::OpenFile(path));
    EXPECT_EQ(Bare(Contents(path + ".1")), "[warning] third run\n");
}

}  // namespace
