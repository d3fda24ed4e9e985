// The data check over the game's own content, as the build copies it.
#include <gtest/gtest.h>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "game/data/DataCheck.h"
#include "tests/support/HeadlessWorld.h"

using Korvane::Config::DataCheck;

namespace {

TEST(DataCheckShipped, TheGamesOwnTablesAreSound) {
    const std::string assets = Testing::AssetsDir();
    Engine::AssetFileSystem fs(assets);
    ASSERT_TRUE(fs.IsDirectory("Config")) << "no configuration tables in " << assets;
    Engine::Resources resources(fs);
    std::string report;
    for (const auto& p : DataCheck::Run(resources)) report += "\n  " + p.ToString();
    EXPECT_TRUE(report.empty()) << "problems in the shipped data:" << report;
}

}  // namespace
