// The run record's own parts: pointer samples through design pixels, reading a record back, and the data files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Random.h"
#include "game/replay/ReplayRecord.h"

namespace fs = std::filesystem;
using namespace Korvane::Replay;

namespace {

// Exercises the run record through real files and JSON text: pointer samples go out through
// PointerToJson and back through PointerFromJson, hand-written records are loaded by
// RunRecord::Load, and a data folder is read, written back and rotated. Tests that touch the disk
// take a folder from TempDir, fill it with WriteText and remove it as their last step. The process
// id in the folder's name keeps test processes running side by side apart, and clearing the folder
// first stops leftovers from counting as data files.
fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("mirelo-replay-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Makes the parent folders first, so a nested path needs no setup. Binary mode keeps the bytes as
// given, and opening truncates, so one file can serve several cases in turn. The temporary stream
// closes at the end of the statement, so the text is in the file before the caller reads it.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const char* kHeader =
    R"({"replay":1,"version":"0.1.0","seed":7,"fixedDt":0.0166667,"autoplay":true,"bot":true,"stages":2,)"
    R"("missRate":0.0,"scene":"","screen":[450,800],"files":{"Infos/PlayerInfo.json":"{}"}})";

}  // namespace

// A window's pointer sample goes into the record in design pixels and must come back as the very same float at
// the recorded screen size, or a replay's knob sits a hair off and a shot lands elsewhere.
TEST(ReplayRecordTest, PointerSamplesComeBackExactlyAtTheRecordedScreenSize) {
    // The fixed seed gives the same samples on each run, so a failing one can be met again.
    Engine::Random random(99);
    // 720 is the design width, where the scale is 1. Widths such as 333 and 1439 give ratios a
    // float cannot hold exactly, which is where a careless round trip would drift.
    for (int width : {450, 720, 1080, 333, 1439}) {
        for (int i = 0; i < 2000; ++i) {
            // The small addend varies the low bits of x, and y runs from above the top edge to far
            // down, so samples outside the screen must survive too.
            Engine::PointerInput in(Engine::PointerInput::Kind::Move, 1,
                                    {random.Range(0.0f, float(width)) + random.Value() * 1e-3f, random.Range(-50.0f, 2000.0f)}, true,
                                    {0, 1});
            // Dumping and parsing again sends the sample through text, as a record file does, so
            // digits lost in printing would show up here.
            const auto out = PointerFromJson(Engine::Json::parse(PointerToJson(in, width).dump()), width);
            ASSERT_TRUE(out) << width;
            // Compared for exact equality, not nearness. The ASSERT ends the test at the first
            // mismatch instead of reporting up to 10,000 samples.
            ASSERT_EQ(out->position.x, in.position.x) << "width " << width;
            ASSERT_EQ(out->position.y, in.position.y) << "width " << width;
            EXPECT_EQ(out->pointerId, 1);
            EXPECT_EQ(out->kind, Engine::PointerInput::Kind::Move);
            EXPECT_TRUE(out->touch);
            EXPECT_EQ(out->scrollDelta.y, 1.0f);
        }
    }
    // And a design position is the same at any size: the middle of the 720-wide design is 360.
    const Engine::Json j = PointerToJson(Engine::PointerInput(Engine::PointerInput::Kind::Down, 0, {225, 400}, false), 450);
    // Items 2 and 3 of the array are x and y. Both scale by the width ratio 720 / 450 = 1.6, so
    // 225 becomes 360 and 400 becomes 640.
    EXPECT_DOUBLE_EQ(j[2].get<double>(), 360.0);
    EXPECT_DOUBLE_EQ(j[3].get<double>(), 640.0);
}

TEST(ReplayRecordTest, ARecordReadsBackByFrameWithScreenChangesApplyingToLaterSamples) {
    const fs::path dir = TempDir("read");
    // The order of the lines matters: the two samples hold the same design position, and the
    // screen change at frame 6 lies between them, so only the scale in force can make their
    // results differ.
    WriteText(dir / "run.jsonl", std::string(kHeader) + "\n" +
                                     R"({"f":3,"dt":0.02})" "\n"
                                     R"({"f":5,"in":[0,1,360.0,640.0,true,0.0,0.0]})" "\n"
                                     R"({"f":6,"screen":[720,1280]})" "\n"
                                     R"({"f":6,"focus":false})" "\n"
                                     R"({"f":7,"in":[2,1,360.0,640.0,true,0.0,0.0]})" "\n"
                                     R"({"f":7,"answer":"serverTime","v":"2026-12-25 09:00:00"})" "\n"
                                     R"({"f":8,"msg":"BulletHitEvent","h":"00ff"})" "\n"
                                     R"({"end":{"frames":9,"summary":"autoplay: x","files":{"Infos/PlayerInfo.json":"abcd"}}})" "\n");
    std::string error;
    const auto r = RunRecord::Load((dir / "run.jsonl").string(), error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.seed, 7u);
    EXPECT_EQ(r->header.screenWidth, 450);
    EXPECT_EQ(r->header.files.at("Infos/PlayerInfo.json"), "{}");
    EXPECT_EQ(r->frames.at(3).dt, 0.02);
    // Recorded at 450 wide: design 360 is screen 225. After the screen became 720 wide, design is screen.
    EXPECT_EQ(r->frames.at(5).pointers.at(0).position.x, 225.0f);
    EXPECT_EQ(r->frames.at(7).pointers.at(0).position.x, 360.0f);
    // Frame 6 also carries the screen change, yet the focus item is the first notice.
    EXPECT_EQ(r->frames.at(6).notices.at(0), (std::pair<std::string, bool>{"focus", false}));
    EXPECT_EQ(r->answers.at("serverTime").at(0).first, 7u);
    ASSERT_EQ(r->messages.size(), 1u);
    EXPECT_EQ(r->messages[0].name, "BulletHitEvent");
    EXPECT_TRUE(r->ended);
    // Taken from the end item's own count, 9, and not from the last frame that has an item, which
    // is 8.
    EXPECT_EQ(r->endFrame, 9u);
    EXPECT_EQ(r->endHashes.at("Infos/PlayerInfo.json"), "abcd");
    fs::remove_all(dir);
}

TEST(ReplayRecordTest, ABadRecordIsRefusedWithItsLine) {
    const fs::path dir = TempDir("bad");
    struct Case {
        const char* name;
        std::string text;
        // Only a part of the message, searched for within the whole text.
        const char* error;
    };
    const Case cases[] = {
        {"not a record", R"({"hello":1})" "\n", "line 1: not a mirelo run record"},
        {"not JSON", std::string(kHeader) + "\n{oops\n", "line 2: not a JSON object"},
        {"short sample", std::string(kHeader) + "\n" R"({"f":1,"in":[0,1,2]})" "\n", "line 2: a pointer sample must be"},
        {"unknown kind of pointer", std::string(kHeader) + "\n" R"({"f":1,"in":[9,1,2,3,true,0,0]})" "\n", "line 2: a pointer sample must be"},
        {"unknown item", std::string(kHeader) + "\n" R"({"f":1,"what":2})" "\n", "line 2: an item of no known kind"},
        {"empty", "", "is empty"},
    };
    for (const Case& c : cases) {
        WriteText(dir / "bad.jsonl", c.text);
        std::string error;
        EXPECT_FALSE(RunRecord::Load((dir / "bad.jsonl").string(), error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    fs::remove_all(dir);
}

// The data files are what the folder holds but the log and the kept records; written back they come out the same.
TEST(ReplayRecordTest, DataFilesAreReadAndWrittenWithoutTheLogOrTheKeptRecords) {
    const fs::path dir = TempDir("files");
    WriteText(dir / "Infos" / "PlayerInfo.json", "old save");
    WriteText(dir / "mirelo.log", "log");
    WriteText(dir / "replays" / "last-run.jsonl", "record");
    // The length is given because the text holds a zero byte: without it the string would stop
    // after the first byte. 0xff cannot occur in UTF-8 text, so this content cannot go into JSON
    // as it is.
    const std::string binary("\xff\x00\x01", 3);
    auto files = ReadDataFiles(dir.string());
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(files.count("mirelo.log"), 0u);
    EXPECT_EQ(files.count("replays/last-run.jsonl"), 0u);

    std::string error;
    // One file is replaced and one is new, while the log and the kept record, absent from the map,
    // must outlast the write.
    ASSERT_TRUE(WriteDataFiles(dir.string(), {{"Infos/PlayerInfo.json", "new save"}, {"settings.json", binary}}, error)) << error;
    files = ReadDataFiles(dir.string());
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("Infos/PlayerInfo.json"), "new save");
    EXPECT_EQ(files.at("settings.json"), binary);
    EXPECT_TRUE(fs::exists(dir / "mirelo.log"));
    EXPECT_TRUE(fs::exists(dir / "replays" / "last-run.jsonl"));

    // Bytes that are not text survive the trip through a record's header.
    RunHeader h;
    h.files = files;
    const Engine::Json header = HeaderToJson(h);
    WriteText(dir / "h.jsonl", header.dump() + "\n");
    const auto back = RunRecord::Load((dir / "h.jsonl").string(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->header.files.at("settings.json"), binary);

    EXPECT_FALSE(WriteDataFiles(dir.string(), {{"../outside.json", "x"}}, error));
    EXPECT_NE(error.find("outside the data folder"), std::string::npos);
    fs::remove_all(dir);
}

TEST(ReplayRecordTest, KeptRecordsRotateKeepingTheLastFew) {
    const fs::path dir = TempDir("rotate");
    // Each call makes room and returns the path for the new run, so the write has to follow before
    // the next call. With a limit of 3, runs 3, 4 and 5 remain after the fifth.
    for (int run = 1; run <= 5; ++run) WriteText(RotateKeptRecords(dir.string(), 3), "run " + std::to_string(run));
    std::ifstream newest(dir / "replays" / "last-run.jsonl"), oldest(dir / "replays" / "last-run.2.jsonl");
    std::string a, b;
    std::getline(newest, a);
    std::getline(oldest, b);
    EXPECT_EQ(a, "run 5");
    EXPECT_EQ(b, "run 3");
    EXPECT_FALSE(fs::exists(dir / "replays" / "last-run.3.jsonl"));
    fs::remove_all(dir);
}
