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
    const char* name;
    std::optional<std::string> previous;
};

TEST(PathsTest, AssetsAreLookedForInOrderAndEveryPlaceTriedIsNamed) {
    Testing::TempDir a, exe;
    ASSERT_TRUE(AtomicFile::Write(exe.File("assets/Scenes/Scenes.json"), "[]"));
    ScopedEnv env("MIRELO_ASSETS", a.Path().c_str());  // set but not an assets folder
    std::vector<std::string> tried;
    EXPECT_EQ(Paths::FindAssets("", exe.Path(), "/nonexistent/share", tried), exe.File("assets"));
    EXPECT_EQ(tried, (std::vector<std::string>{a.Path(), exe.File("assets")}));

    tried.clear();
    EXPECT_EQ(Paths::FindAssets("/no/such/dir", exe.Path(), "", tried), "");
    EXPECT_EQ(tried, (std::vector<std::string>{"/no/such/dir"})) << "an explicit folder is the only one tried";

    tried.clear();
    EXPECT_EQ(Paths::FindAssets("", "", "/nonexistent/share", tried), "");
    EXPECT_EQ(tried.back(), "/nonexistent/share");
}

TEST(PathsTest, DataFolderPrecedence) {
    ScopedEnv data("MIRELO_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(Paths::ResolveDataDir("/explicit"), "/explicit");
    EXPECT_EQ(Paths::ResolveDataDir(""), "/xdg/mirelo");
    ScopedEnv data2("MIRELO_DATA_DIR", "/from-env");
    EXPECT_EQ(Paths::ResolveDataDir(""), "/from-env");
}

}  // namespace
