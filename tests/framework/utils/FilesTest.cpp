// File utilities on the persistent-data folder of a headless world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/platform/Paths.h"
#include "framework/utils/FileUtils.h"
#include "framework/utils/JsonDataManager.h"
#include "framework/utils/LIBFile.h"
#include "tests/support/HeadlessWorld.h"

namespace fs = std::filesystem;

namespace {

// Puts a file in place without going through the utilities under test, so a test can plant content
// they would refuse or would not write. Missing parent folders are made first, because a stream
// does not create them.
void WriteRaw(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode keeps the bytes as given. The stream is a temporary, so it is flushed and closed
    // at the end of this statement, before the caller reads the file back.
    std::ofstream(path, std::ios::binary) << bytes;
}

class FilesTest : public Testing::WorldTest {};

TEST_F(FilesTest, FileUtilsSplitsOnLineEndAndDropsEmptyPieces) {
    auto& files = FileUtils::Instance();
    EXPECT_EQ(files.GetFilePath(), world.DataDir() + "/StreamFile");
    // No file has been created through the utility yet, so the folder must already exist at this
    // point.
    EXPECT_TRUE(fs::is_directory(files.GetFilePath()));

    struct Case {
        std::string bytes;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"Id\tname", {"Id\tname"}},                              // no separator: the whole text
        {"", {}},                                                // empty file: no pieces
        {"a LineEndbLineEndLineEnd c\r\n", {"a ", "b", " c\r\n"}},  // nothing is trimmed
        {"LineEnd", {}},
    };
    // All cases share one file name, so they also depend on CreateFile replacing the earlier
    // bytes. The third case splits into "a ", "b", "" and " c\r\n", and the empty piece is
    // dropped.
    for (const auto& c : cases) {
        ASSERT_TRUE(files.CreateFile("t.txt", c.bytes));
        auto pieces = files.LoadFile("t.txt");
        // An empty file still gives a value, holding no pieces. Stopping here on failure also
        // keeps the dereference below from touching an empty optional.
        ASSERT_TRUE(pieces.has_value());
        EXPECT_EQ(*pieces, c.pieces) << c.bytes;
    }
    // A missing file gives no value at all, which callers can tell from an empty file.
    EXPECT_FALSE(files.LoadFile("missing.txt").has_value());
}

TEST_F(FilesTest, FileUtilsCreatesReplacesDeletesAndRefusesEscapes) {
    auto& files = FileUtils::Instance();
    EXPECT_FALSE(files.CheckFileExist("a.bin"));
    ASSERT_TRUE(files.CreateFile("a.bin", "long old content"));
    // The second text is shorter on purpose: writing over the old bytes without truncating would
    // leave "newg old content".
    ASSERT_TRUE(files.CreateFile("a.bin", "new"));
    EXPECT_EQ(*files.LoadFile("a.bin"), std::vector<std::string>{"new"});
    files.DeleteFile("a.bin");
    EXPECT_FALSE(files.CheckFileExist("a.bin"));
    files.DeleteFile("a.bin");  // deleting a missing file is quiet

    // The file really exists one level above StreamFile, so the failed load below means the path
    // was refused and not that nothing was found.
    WriteRaw(world.DataDir() + "/outside.txt", "secret");
    EXPECT_FALSE(files.LoadFile("../outside.txt").has_value());
    EXPECT_FALSE(files.CreateFile("../outside.txt", "x"));
    files.DeleteFile("../outside.txt");
    // DeleteFile's result is not looked at, so the surviving file is the evidence that the call
    // did nothing.
    EXPECT_TRUE(fs::exists(world.DataDir() + "/outside.txt"));
}

TEST_F(FilesTest, LIBFileReadsAndWritesUnderDocuments) {
    EXPECT_EQ(LIBFile::GetLocalPersistentDataPath(), world.DataDir() + "/Documents/");
    EXPECT_FALSE(LIBFile::LoadPersistentFile("save.bin").has_value());
    EXPECT_FALSE(LIBFile::LoadPersistentFile("save.bin", [](std::istream&) {}));

    // The length is passed explicitly because the text starts with a zero byte; built from the
    // bare literal, the string would be empty.
    LIBFile::SavePersistentFile("save.bin", std::string("\x00\x01\x02", 3));
    EXPECT_TRUE(LIBFile::IsPersistentFileExit("save.bin"));
    EXPECT_EQ(*LIBFile::LoadPersistentFile("save.bin"), std::string("\x00\x01\x02", 3));

    // No separator is added between folder and name.
    const std::string folder = world.DataDir() + "/deep/er/";
    // The test makes neither "deep" nor "er", so the save has to create both. The folder carries
    // its own trailing slash.
    LIBFile::SaveLocalFile(folder, "f.txt", [](std::ostream& out) { out << "written"; });
    EXPECT_TRUE(LIBFile::IsLocalFileExit(folder + "f.txt"));
    std::string read;
    // Extraction stops at white space, which is enough here because the text is a single word.
    EXPECT_TRUE(LIBFile::LoadLocalFile(folder + "f.txt", [&](std::istream& in) { in >> read; }));
    EXPECT_EQ(read, "written");

    LIBFile::DeletePersistentFile("save.bin");
    EXPECT_FALSE(LIBFile::IsPersistentFileExit("save.bin"));
}

TEST_F(FilesTest, LIBFileCallbackFailuresAreLoggedNotThrown) {
    LIBFile::SavePersistentFile("x.bin", "abc");
    // Emptied so that the match below can come only from the load that follows.
    world.Log().Clear();
    // The file exists, so false here comes from the exception in the callback. The exception must
    // be caught inside the call, or it would end this test.
    EXPECT_FALSE(LIBFile::LoadPersistentFile("x.bin", [](std::istream&) { throw std::runtime_error("bad record"); }));
    EXPECT_TRUE(world.Log().Contains("bad record"));

    LIBFile::SavePersistentFile("y.bin", [](std::ostream&) { throw std::runtime_error("cannot encode"); });
    EXPECT_TRUE(world.Log().Contains("cannot encode"));
    // A save whose callback throws must leave no file under the requested name.
    EXPECT_FALSE(LIBFile::IsPersistentFileExit("y.bin"));
}

TEST(JsonDataManagerTest, ReadsWhatItSavedAndReportsMissingFiles) {
    // Declared before the world, so it is destroyed after it and the folder outlives its user.
    Testing::TempDir assets;
    WriteRaw(assets.File("Scenes/Scenes.json"), "[]");
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = assets.Path();
    Testing::HeadlessWorld world(options);
    auto& manager = JsonDataManager::GetInstance();
    // The name is joined on as it stands, so the leading slash in names such as "/saved" below is
    // part of what gets joined.
    EXPECT_EQ(manager.JsonPath("cfg"), Engine::Application::StreamingAssetsPath() + "cfg.json");

    EXPECT_FALSE(manager.ReadJson("/absent").has_value());
    EXPECT_TRUE(world.Log().Contains("读取文件不存在！"));

    const Engine::Json data = {{"b", 2}, {"a", {1, 2}}};
    ASSERT_TRUE(manager.SaveJson(data, "/saved"));
    EXPECT_TRUE(world.Log().Contains("保存成功"));
    auto back = manager.ReadJson("/saved");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
    // The file is read as raw text because the parsed value cannot show layout. Compact output of
    // this data would hold no line break.
    std::ifstream in(manager.JsonPath("/saved"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find('\n'), std::string::npos) << "indented";

    WriteRaw(manager.JsonPath("/broken"), "{not json");
    // Malformed text throws, while a missing file gives an empty result, so callers have two kinds
    // of failure to handle.
    EXPECT_THROW((void)manager.ReadJson("/broken"), Engine::Json::exception);
}

}  // namespace
