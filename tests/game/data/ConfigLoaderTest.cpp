// The configuration loader: resource names from type names, field reading, and failures that name the
// resource, the row and the field.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "game/data/ConfigLoader.h"
#include "game/data/GuideConfig.h"
#include "game/data/MonsterConfig.h"
#include "game/data/StatLvScaleInfo.h"
#include "game/data/BulletConfig.h"
#include "game/data/BulletExEffConfig.h"
#include "game/data/PCHpInfo.h"
#include "game/data/StageInfo.h"
#include "tests/game/data/DataTestWorld.h"

using namespace Korvane::Config;
using DataTesting::WriteFile;

namespace {

// The name is built by cutting "Info" and "Config" out of the type name wherever they stand, not
// just at the end, then putting "Config/Config" in front. BulletExEffConfig becomes BulletExEff;
// InfoConfigInfoX loses both "Info"s and its "Config", which leaves X.
TEST(ConfigLoaderNames, TypeNamesLoseInfoThenConfig) {
    EXPECT_EQ(ConfigLoader::ResourceName<BulletConfig>(), "Config/ConfigBullet");
    EXPECT_EQ(ConfigLoader::ResourceName<BulletExEffConfig>(), "Config/ConfigBulletExEff");
    EXPECT_EQ(ConfigLoader::ResourceName<MonsterConfig>(), "Config/ConfigMonster");
    EXPECT_EQ(ConfigLoader::ResourceName<PCHpInfo>(), "Config/ConfigPCHp");
    EXPECT_EQ(ConfigLoader::ResourceName<StageInfo>(), "Config/ConfigStage");
    EXPECT_EQ(ConfigLoader::ResourceName<StatLvScaleInfo>(), "Config/ConfigStatLvScale");
    EXPECT_EQ(ConfigLoader::ResourceName<GuideConfig>(), "Config/ConfigGuide");
    EXPECT_EQ(ConfigLoader::ResourceNameFor("InfoConfigInfoX"), "Config/ConfigX");
}

// The assets root goes into the options before the world is built, and the tables are loaded while
// that world is alive.
TEST(ConfigLoaderRead, OptionalFieldsAndFileOrder) {
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = DataTesting::FixtureAssets();
    Testing::HeadlessWorld world(options);

    auto monsters = ConfigLoader::LoadConfig<MonsterConfig>();
    // ASSERT rather than EXPECT: a wrong row count ends the test here, before the indexing below
    // could run past the vector.
    ASSERT_EQ(monsters.size(), 3u);
    EXPECT_EQ(monsters[0].AtkPoint, 0.4f);
    EXPECT_FALSE(monsters[1].AtkPoint.has_value());  // null counts as absent: 0 seconds
    EXPECT_FALSE(monsters[2].AtkPoint.has_value());
    EXPECT_EQ(monsters[1].RotateZ, 15.0f);
    EXPECT_FLOAT_EQ(monsters[1].Height, 90.5f);
    EXPECT_EQ(monsters[0].Position.size(), 2u);
    EXPECT_TRUE(monsters[2].Position.empty());

    auto guides = ConfigLoader::LoadConfig<GuideConfig>();
    EXPECT_FALSE(guides[0].PiD.has_value());
    EXPECT_EQ(guides[2].PiD, 3001);
    // A PiD of 0 is a present value, distinct from the absent PiD of row 0. The guide tests rely
    // on the difference: a guide with PiD 0 is never due.
    EXPECT_EQ(guides[4].PiD, 0);

    auto bullets = ConfigLoader::LoadConfig<BulletConfig>();
    ASSERT_EQ(bullets.size(), 6u);  // duplicates kept, in file order
    EXPECT_EQ(bullets[4].Name, "Fire");
    EXPECT_EQ(bullets[5].Name, "Duplicate");
    // The comma stays in the text: the loader hands the skill over whole and does not split it.
    EXPECT_EQ(bullets[1].SpSkill, "Ex1AtkOnAny,0.4");
    // The order of the numbers matters, because BulletInfo's price multiplies the first by the
    // squared rank, the second by the rank, and adds the third.
    EXPECT_EQ(bullets[0].CoinCost, (std::vector<float>{2, 0, 20}));
    EXPECT_EQ(bullets[1].Icon, "");  // missing text keeps its default
}

TEST(ConfigLoaderRead, BadTablesFailNamingWhereTheyAreBad) {
    struct Case {
        const char* json;  // nullptr: no file at all
        // Compared as a prefix, so the parse error case can stop before the JSON library's own
        // wording. Rows count from 1: the bad second element is reported as row 2.
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "Config/ConfigPCHp: resource not found"},
        {"[{\"Level\": 1,}]", "Config/ConfigPCHp: [json.exception.parse_error"},
        {"{\"Level\": 1}", "Config/ConfigPCHp: the table must be a JSON array of rows"},
        {"[{\"Level\": 1}, {\"Level\": \"two\"}]", "Config/ConfigPCHp: row 2: field Level: wants a number, got string"},
        {"[{\"Level\": 1.5}]", "Config/ConfigPCHp: row 1: field Level: wants a whole number, got 1.5"},
        {"[{\"Hp\": 3000000000}]", "Config/ConfigPCHp: row 1: field Hp: number 3000000000 does not fit a 32-bit integer"},
        {"[7]", "Config/ConfigPCHp: row 1: field (row): a row must be a JSON object"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps one case's table from being found by the next, which
        // matters for the case that expects no file.
        Testing::TempDir assets;
        WriteFile(assets.File("Scenes/Scenes.json"), "[]");
        if (c.json) WriteFile(assets.File("Config/ConfigPCHp.json"), c.json);
        Testing::HeadlessWorldOptions options;
        options.assetsRoot = assets.Path();
        Testing::HeadlessWorld world(options);
        try {
            ConfigLoader::LoadConfig<PCHpInfo>();
            // Reached only when the load returns normally; without it, a bad table that loads
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ConfigLoadError& e) {
            // rfind with position 0 can match only at the very start, so 0 means the message
            // begins with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(ConfigLoaderRead, AByteOrderMarkAndUnknownKeysAreFine) {
    Testing::TempDir assets;
    WriteFile(assets.File("Scenes/Scenes.json"), "[]");
    // The three escaped bytes are the UTF-8 byte order mark. The last escape ends at "[" because
    // that is not a hex digit. "Note" is the key the row type does not know.
    WriteFile(assets.File("Config/ConfigStatLvScale.json"),
              "\xEF\xBB\xBF[{\"Level\": 2, \"HpScale\": 120, \"AtkScale\": 110, \"Note\": \"x\"}]");
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = assets.Path();
    Testing::HeadlessWorld world(options);
    auto rows = ConfigLoader::LoadConfig<StatLvScaleInfo>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Level, 2);
    EXPECT_EQ(rows[0].HpScale, 120);
    EXPECT_EQ(rows[0].AtkScale, 110);
}

}  // namespace
