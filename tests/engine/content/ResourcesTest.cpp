/*
 * Checks file access below an assets root and the cached loading built on it, using small trees
 * written to temporary folders. AssetFileSystem turns a relative path into a native one and
 * refuses paths that could lead out of the root, and its reads and queries answer under that same
 * rule. Resources adds loading without an extension, folder listing, and caches of text and parsed
 * JSON that last until ClearCache. Its two JSON routes differ on failure: the Load calls log and
 * come back empty, while ParseText throws.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "engine/platform/AtomicFile.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

TEST(AssetFileSystemTest, PathsMayNotLeaveTheRoot) {
    // More than ".." is refused: an absolute path, an empty step as in "a//b" and a backslash fail
    // too. The empty path stands for the root itself and passes.
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {{"Config/ConfigBullet.json", true}, {"a/b/c", true},     {"", true},
                 {"../secret", false},               {"a/../../b", false}, {"/etc/passwd", false},
                 {"a//b", false},                    {"a\\b", false},      {"..", false}};
    for (const auto& c : cases) EXPECT_EQ(AssetFileSystem::IsSafeRelativePath(c.path), c.safe) << c.path;
}

TEST(AssetFileSystemTest, NativePathsJoinAsFilesystemPathsDo) {
    // A separator is added only where the root lacks one, so "/data/assets" and "/data/assets/"
    // both give "/data/assets/a". Inner parts such as "./" and "//" are kept as written.
    const char* roots[] = {"/data/assets", "/data/assets/", "/", "assets", "rel/./dir", "/a//b/"};
    const char* paths[] = {"Config/ConfigBullet.json", "a", "a/b/c", "dir/", "x.y.z"};
    for (const char* root : roots) {
        AssetFileSystem files(root);
        // Checked apart from the loop, because std::filesystem would add a slash when joining an
        // empty path, while here the root must come back unchanged.
        EXPECT_EQ(files.NativePath(""), root);
        // A refused path gives an empty string, not an exception.
        EXPECT_EQ(files.NativePath("../x"), "");
        for (const char* path : paths)
            EXPECT_EQ(files.NativePath(path), (std::filesystem::path(root) / path).string()) << root << " + " << path;
    }
    // With no root set, even a good path has no native form.
    EXPECT_EQ(AssetFileSystem().NativePath("a"), "");
}

TEST(AssetFileSystemTest, ReadsWholeRegularFilesOnlyAndTellsFilesFromFolders) {
    Testing::TempDir root;
    std::string big;
    for (int i = 0; i < 10000; ++i) big += char(i * 7 % 256);  // NUL bytes included, not a multiple of 4096
    ASSERT_TRUE(AtomicFile::Write(root.File("a/big.bin"), big));
    ASSERT_TRUE(AtomicFile::Write(root.File("a/empty.txt"), ""));
    ASSERT_TRUE(AtomicFile::Write(root.File("a/small.json"), "{\"a\": 1}"));
    // A folder with a .json name shows that the kind of entry counts, not its extension.
    std::filesystem::create_directories(root.File("a/dir.json"));
    ASSERT_EQ(::mkfifo(root.File("a/fifo.json").c_str(), 0600), 0);  // must not block the read
    AssetFileSystem files(root.Path());
    struct Case {
        const char* path;
        std::optional<std::string> bytes;
    } cases[] = {{"a/big.bin", big},       {"a/empty.txt", std::string()}, {"a/small.json", "{\"a\": 1}"},
                 {"a/missing", std::nullopt}, {"a/dir.json", std::nullopt}, {"a/fifo.json", std::nullopt},
                 {"a/../a/small.json", std::nullopt}, {"a", std::nullopt}};
    // An empty file must give an empty string, distinct from the nullopt of a failure. The path
    // "a/../a/small.json" would reach a real file and is still refused for its "..".
    for (const auto& c : cases) EXPECT_EQ(files.ReadBytes(c.path), c.bytes) << c.path;
    // The start of a file and its whole size, under the same rules.
    for (const auto& c : cases) {
        // None of the files has this size, so a size left unset after a successful read would
        // show.
        uint64_t size = 12345;
        const auto start = files.ReadStart(c.path, 4096, size);
        // For big.bin this is the first 4096 bytes with a reported size of 10000; small.json has 8
        // bytes and comes back whole.
        EXPECT_EQ(start, c.bytes ? std::optional(c.bytes->substr(0, 4096)) : std::nullopt) << c.path;
        if (c.bytes) {
            EXPECT_EQ(size, c.bytes->size()) << c.path;
        }
    }
    // A link's target is resolved from the link's own folder, so "small.json" means a/small.json.
    std::filesystem::create_symlink("small.json", root.File("a/link.json"));
    std::filesystem::create_symlink("dir.json", root.File("a/dirlink"));
    std::filesystem::create_symlink("nowhere", root.File("a/dangling"));
    // Links are followed, so a dangling one counts as missing and a link to a folder as a folder.
    // The FIFO exists although ReadBytes refuses it, and "a/../a" is denied although the folder is
    // there.
    struct Kind {
        const char* path;
        bool exists, directory;
    } kinds[] = {{"a/small.json", true, false}, {"a/dir.json", true, true},  {"a", true, true},
                 {"", true, true},              {"a/missing", false, false}, {"a/fifo.json", true, false},
                 {"a/link.json", true, false},  {"a/dirlink", true, true},   {"a/dangling", false, false},
                 {"a/small.json/x", false, false}, {"a/../a", false, false}};
    for (const auto& k : kinds) {
        EXPECT_EQ(files.Exists(k.path), k.exists) << k.path;
        EXPECT_EQ(files.IsDirectory(k.path), k.directory) << k.path;
    }
    EXPECT_EQ(files.ReadBytes("a/link.json"), "{\"a\": 1}");
    EXPECT_EQ(AssetFileSystem().ReadBytes("a/small.json"), std::nullopt);
}

TEST(ResourcesTest, LoadsByPathWithoutExtensionListsFoldersAndReportsBadJson) {
    Testing::TempDir root;
    ASSERT_TRUE(AtomicFile::Write(root.File("Config/ConfigStage.json"), "\xEF\xBB\xBF[{\"Id\": 1}]"));
    ASSERT_TRUE(AtomicFile::Write(root.File("Config/ConfigBroken.json"), "[{"));
    ASSERT_TRUE(AtomicFile::Write(root.File("Config/ConfigHuge.json"), "[{\"Id\": 1e400}]"));  // well formed, too big
    ASSERT_TRUE(AtomicFile::Write(root.File("table/deviceInfo.tsv"), "a\tb\n"));
    ASSERT_TRUE(AtomicFile::Write(root.File("Art/Guide/g1.svg"), "<svg/>"));
    ASSERT_TRUE(AtomicFile::Write(root.File("Art/Guide/g1.png"), "png"));
    ASSERT_TRUE(AtomicFile::Write(root.File("Art/Guide/g2.svg"), "<svg/>"));
    AssetFileSystem files(root.Path());
    Resources resources(files);
    LogCapture log;

    auto stage = resources.LoadJson("Config/ConfigStage");  // a byte-order mark is tolerated
    ASSERT_TRUE(stage);
    EXPECT_EQ((*stage)[0]["Id"], 1);
    EXPECT_EQ(resources.LoadText("table/deviceInfo").value_or(""), "a\tb\n");
    // A broken file and a missing one both come back empty, but the broken one must also be named
    // in the log with its extension.
    EXPECT_FALSE(resources.LoadJson("Config/ConfigBroken"));
    EXPECT_TRUE(log.ContainsSubstring("Bad JSON in Config/ConfigBroken.json"));
    // nlohmann reports 1e400 as out_of_range, not as parse_error, so a loader catching only the
    // latter would let this one escape.
    EXPECT_FALSE(resources.LoadJson("Config/ConfigHuge"));
    EXPECT_TRUE(log.ContainsSubstring("Bad JSON in Config/ConfigHuge.json"));
    EXPECT_FALSE(resources.LoadJson("Config/Missing"));
    EXPECT_FALSE(resources.LoadText("../outside"));
    // g1 has both an .svg and a .png file yet is listed once, without its extension, and in sorted
    // order.
    EXPECT_EQ(resources.ListFolder("Art/Guide"), (std::vector<std::string>{"Art/Guide/g1", "Art/Guide/g2"}));
    // The trailing slash must not be doubled in the results, and the filter drops g2, which has no
    // .png.
    EXPECT_EQ(resources.ListFolder("Art/Guide/", {".png"}), (std::vector<std::string>{"Art/Guide/g1"}));
    // Both files exist, so the order of the extensions decides.
    EXPECT_EQ(resources.FindFile("Art/Guide/g1", {".svg", ".png"}), "Art/Guide/g1.svg");
}

TEST(ResourcesTest, SharedJsonIsTheCachedTreeUntilTheCacheIsCleared) {
    Testing::TempDir root;
    ASSERT_TRUE(AtomicFile::Write(root.File("Prefab/Box.json"), R"({"name": "Box", "size": 3})"));
    ASSERT_TRUE(AtomicFile::Write(root.File("Prefab/Broken.json"), "{"));
    AssetFileSystem files(root.Path());
    Resources resources(files);
    LogCapture log;

    const std::shared_ptr<const Json> first = resources.LoadJsonShared("Prefab/Box");
    ASSERT_TRUE(first);
    // This compares pointers, so a second tree with equal content would fail.
    EXPECT_EQ(resources.LoadJsonShared("Prefab/Box"), first);  // no second parse, no copy
    // LoadJson hands out a value, so here only the content can be compared.
    EXPECT_EQ(resources.LoadJson("Prefab/Box").value_or(Json()), *first);
    EXPECT_FALSE(resources.LoadJsonShared("Prefab/Broken"));
    EXPECT_FALSE(resources.LoadJsonShared("Prefab/Missing"));

    // A held tree outlives the cache; the next load reads the file as it is now.
    ASSERT_TRUE(AtomicFile::Write(root.File("Prefab/Box.json"), R"({"name": "Box", "size": 4})"));
    // The file has already been rewritten, but without this call the next load would still get the
    // cached tree with size 3.
    resources.ClearCache();
    // The shared pointer keeps the old tree alive and unchanged after the cache has let go of it.
    EXPECT_EQ((*first)["size"], 3);
    const std::shared_ptr<const Json> again = resources.LoadJsonShared("Prefab/Box");
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["size"], 4);
}

TEST(ResourcesTest, ParsedTextIsParsedOnceUntilTheCacheIsCleared) {
    Testing::TempDir root;
    ASSERT_TRUE(AtomicFile::Write(root.File("Localization/Chinese.json"), "\xEF\xBB\xBF{\"start\": \"开始\"}"));
    ASSERT_TRUE(AtomicFile::Write(root.File("table/Broken.txt"), "[1,"));
    AssetFileSystem files(root.Path());
    Resources resources(files);
    LogCapture log;

    const std::shared_ptr<const Json> first = resources.ParseText("Localization/Chinese");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["start"], "开始");
    EXPECT_EQ(resources.ParseText("Localization/Chinese"), first);
    // A missing file gives a null pointer, while a broken one throws.
    EXPECT_FALSE(resources.ParseText("Localization/Missing"));
    for (int time = 0; time < 2; ++time) {  // a failure is not cached: it throws again, with nlohmann's words
        try {
            resources.ParseText("table/Broken");
            ADD_FAILURE() << "no exception";
        } catch (const Json::parse_error& e) {
            // "[1," has three characters, so the end of input is met at column 4. The whole
            // message is compared, so the direct pass must not put its own words in.
            EXPECT_EQ(std::string(e.what()),
                      "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error while parsing "
                      "value - unexpected end of input; expected '[', '{', or a literal");
        }
    }
    // ParseText logs neither the missing file nor the broken one; reporting is left to the caller.
    EXPECT_TRUE(log.Entries().empty());

    ASSERT_TRUE(AtomicFile::Write(root.File("Localization/Chinese.json"), "{\"start\": \"Start\"}"));
    EXPECT_EQ((*resources.ParseText("Localization/Chinese"))["start"], "开始");  // the text was cached too
    // Both the text and its tree have to go: dropping the tree alone would parse the old cached
    // text again.
    resources.ClearCache();
    EXPECT_EQ((*first)["start"], "开始");
    EXPECT_EQ((*resources.ParseText("Localization/Chinese"))["start"], "Start");
}

}  // namespace
