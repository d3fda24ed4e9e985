/*
 * Checks how the assets folder and the data folder are chosen from an explicit argument,
 * environment variables, the executable's folder and a compiled-in path. The asset tests build
 * throwaway trees in which Scenes/Scenes.json marks a folder as having content, then compare both
 * the answer and the list of places tried. ScopedEnv pins the variables involved, so the results
 * don't depend on the shell that runs the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope. The old value is copied first, since setenv
    // may invalidate the pointer getenv returned.
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous) setenv(name, previous->c_str(), 1);
        else unsetenv(name);
    }

private:
    // Not copied, so the string must outlive this object; the tests pass literals.
    const char* name;
    // Empty when the variable was unset, which differs from set to an empty string.
    std::optional<std::string> previous;
};

TEST(PathsTest, AssetsAreLookedForInOrderAndEveryPlaceTriedIsNamed) {
    ScopedEnv noEnv("MIRELO_ASSETS", nullptr);
    // An install tree moved to another prefix: bin/ and share/mirelo/assets side by side, and a build-tree
    // style assets folder next to the executable as well.
    Testing::TempDir prefix;
    const std::string bin = prefix.File("bin");
    const std::string installed = prefix.File("share/mirelo/assets");
    ASSERT_TRUE(AtomicFile::Write(installed + "/Scenes/Scenes.json", "[]"));
    ASSERT_TRUE(AtomicFile::Write(bin + "/assets/Scenes/Scenes.json", "[]"));

    std::vector<std::string> tried;
    EXPECT_EQ(Paths::FindAssets("", bin, "../share/mirelo/assets", "/usr/share/mirelo/assets", tried), installed)
        << "the data beside the binary wins over the compiled-in prefix";
    // The search stops at the first hit, so bin/assets is not listed though it has content too.
    EXPECT_EQ(tried, (std::vector<std::string>{installed}));

    tried.clear();
    EXPECT_EQ(Paths::FindAssets("", bin, "../share/elsewhere", "/nonexistent/share", tried), bin + "/assets");
    EXPECT_EQ(tried, (std::vector<std::string>{prefix.File("share/elsewhere"), bin + "/assets"}));

    tried.clear();
    EXPECT_EQ(Paths::FindAssets("", prefix.File("nothing-here"), "../none", installed, tried), installed)
        << "the compiled-in path is the last resort";
    EXPECT_EQ(tried.size(), 3u);

    tried.clear();
    // x/bin is never created, yet its two ".." steps still lead to prefix/share/mirelo/assets.
    EXPECT_EQ(Paths::FindAssets("", prefix.File("x/bin"), "../../share/mirelo/assets", installed, tried), installed);
    EXPECT_EQ(tried, (std::vector<std::string>{installed})) << "one place is not tried twice";

    tried.clear();
    // Without an executable folder only the compiled-in path is left to try.
    EXPECT_EQ(Paths::FindAssets("", "", "../share/mirelo/assets", "/nonexistent/share", tried), "");
    EXPECT_EQ(tried, (std::vector<std::string>{"/nonexistent/share"}));
}

TEST(PathsTest, AnExplicitFolderIsTheOnlyOneTried) {
    Testing::TempDir empty, exe;
    // Content beside the executable, so a wrong fall back would return a folder instead of "".
    ASSERT_TRUE(AtomicFile::Write(exe.File("assets/Scenes/Scenes.json"), "[]"));
    {
        ScopedEnv noEnv("MIRELO_ASSETS", nullptr);
        std::vector<std::string> tried;
        EXPECT_EQ(Paths::FindAssets("/no/such/dir", exe.Path(), "", "", tried), "");
        EXPECT_EQ(tried, (std::vector<std::string>{"/no/such/dir"})) << "the flag";
    }
    for (const std::string& named : {empty.Path(), empty.File("missing")}) {
        ScopedEnv env("MIRELO_ASSETS", named.c_str());
        std::vector<std::string> tried;
        EXPECT_EQ(Paths::FindAssets("", exe.Path(), "", "", tried), "")
            << "$MIRELO_ASSETS naming a folder without content is an error, not a fall back to " << exe.File("assets");
        EXPECT_EQ(tried, (std::vector<std::string>{named}));
        tried.clear();
        EXPECT_EQ(Paths::FindAssets(exe.File("assets"), "", "", "", tried), exe.File("assets")) << "the flag beats it";
    }
}

TEST(PathsTest, DataFolderPrecedence) {
    ScopedEnv data("MIRELO_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(Paths::ResolveDataDir("/explicit"), "/explicit");
    EXPECT_EQ(Paths::ResolveDataDir(""), "/xdg/mirelo");
    // Shadows the unset state made above; destruction in reverse order undoes this one first, then
    // brings back the original value.
    ScopedEnv data2("MIRELO_DATA_DIR", "/from-env");
    EXPECT_EQ(Paths::ResolveDataDir(""), "/from-env");
}

}  // namespace
