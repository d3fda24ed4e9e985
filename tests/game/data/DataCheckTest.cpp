// The data check: a sound content set passes; each kind of fault is reported with its file, row and field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "game/data/DataCheck.h"
#include "tests/game/data/DataTestWorld.h"

using Engine::Json;
using Korvane::Config::DataCheck;
using Korvane::Config::DataProblem;

namespace {

// A small content set that passes every check.
std::map<std::string, Json> SoundTables() {
    // Keys are asset paths without the extension; Check appends ".json" when it writes them. The
    // rows refer to one another by Id, Level and picture name, so a change to one table often
    // needs a matching change in another, or in the files Check writes. The fault cases edit rows
    // by index, so the row order matters too.
    std::map<std::string, Json> t;
    // Icon and Res name pictures that Check writes under BulletIconAtlas and BulletSpriteAtlas.
    // UnlockStage 11 is the Id of the second stage below, while 0 has to pass although no stage
    // has that Id. The word that opens Collision sets how many numbers follow: three for cir, four
    // for cap. RndCPOnHit likewise carries exactly two numbers.
    t["Config/ConfigBullet"] = Json::parse(R"([
      {"Id": 1, "Name": "Pebble", "Icon": "icon_pebble", "Res": "shot_pebble", "Collision": "cir,0,0,12", "AtkFx": "hit",
       "AtkSFx": "pebble_hit_normal", "Weight": 3, "SpSkill": "", "Atk": [1, 2, 3], "ExAtk": [0, 1, 0], "CoinCost": [1, 1, 10], "UnlockStage": 0},
      {"Id": 2, "Name": "Twin", "Icon": "icon_twin", "Res": "shot_twin", "Collision": "cap,0,0,10,30", "AtkFx": "hit",
       "Weight": 2, "SpSkill": "RndCPOnHit,1,3", "Atk": [1, 2, 3], "ExAtk": [0, 1, 0], "CoinCost": [1, 1, 10], "UnlockStage": 11}])");
    t["Config/ConfigBulletExEff"] = Json::array();
    const char* starting[] = {"exDmg,0.02", "crtDmg,0.1", "crtChance,0.05", "addExCP,1", ""};
    // The starting effects are looked for by Id, here 2995 to 2999. Leaving one out is a fault of
    // its own: erasing index 2 below must be reported as a missing starting effect 2997.
    for (int i = 0; i < 5; ++i)
        t["Config/ConfigBulletExEff"].push_back({{"Id", 2995 + i}, {"Rarity", 1}, {"Group", i}, {"Weight", 1}, {"Effect", starting[i]}});
    // The size is read before the row is added, so with five rows present these get Ids 3005 to
    // 3011 and cannot collide with the starting ones. The fault cases rely on this order: index 5
    // is weightMod (row 6), index 6 is fin3Dmg (row 7) and index 10 is exDmgAtLowHp (row 11).
    // Append new effects at the end to keep those positions.
    for (const char* e : {"weightMod,1,0.1", "fin3Dmg,3,0.5", "finAllShld,0.2", "stockAllCri,0.3", "stock2Dmg,2,0.4",
                          "exDmgAtLowHp,0.5,0.01", "exDmgByEnemyHpLost,0.02"})
        t["Config/ConfigBulletExEff"].push_back({{"Id", 3000 + static_cast<int>(t["Config/ConfigBulletExEff"].size())},
                                                 {"Rarity", 3}, {"Group", 9}, {"Weight", 2}, {"Effect", e}});
    // Act holds entries split by semicolons, each a name with comma-separated arguments. atk and
    // guard are given a number, while rndAct and doubleAct are followed by the names of other
    // acts, two of them for doubleAct. NormalColl2 may be blank, but a collider written there is
    // checked like the others. Res must match a picture in MonsterSpriteAtlas.
    t["Config/ConfigMonster"] = Json::parse(R"([
      {"Id": 1, "Name": "Slime", "Hp": 100, "Atk": 10, "Res": "slime", "Act": "atk,1;guard,1;rndAct,heal,standby;doubleAct,atk,crtAtk",
       "Height": 100, "NormalColl1": "box,0,0,100,100", "NormalColl2": "", "CrtColl": "cir,0,50,20", "AtkAnim": "Attack", "AtkFx": "hit", "AtkSFx": "hit_normal"}])");
    // Position and Level go together: row 1 holds Level 1, row 2 holds Level 2. Turning the second
    // Level into 3 is reported on row 2.
    t["Config/ConfigPCHp"] = Json::parse(R"([{"Level": 1, "Hp": 100, "Cost": 50}, {"Level": 2, "Hp": 150, "Cost": 0}])");
    // Monsters lists monster Ids and may repeat one, as [1, 1] does. Stage Levels must run without
    // a gap, whereas the Ids 10 and 11 are what UnlockStage refers to.
    t["Config/ConfigStage"] = Json::parse(R"([
      {"Id": 10, "Level": 1, "Scene": "meadow", "Monsters": [1, 1], "BattleGold": 10, "StageDia": 5, "GoldDaily": 240, "DiaDaily": 48},
      {"Id": 11, "Level": 2, "Scene": "meadow", "Monsters": [1], "BattleGold": 20, "StageDia": 8, "GoldDaily": 480, "DiaDaily": 96}])");
    // Each stage Level above needs a scaling row here, so a stage added at a new Level needs one
    // as well.
    t["Config/ConfigStatLvScale"] = Json::parse(R"([{"Level": 1, "HpScale": 100, "AtkScale": 100}, {"Level": 2, "HpScale": 120, "AtkScale": 110}])");
    // PiD names the guide that must come first and has to be an existing ID; leaving it out or
    // giving 0 passes. Each Imgs entry is the ending of a picture name, so "_p1" is served by
    // Art/Guide/guide_p1.svg.
    t["Config/ConfigGuide"] = Json::parse(R"([{"ID": 3001, "Imgs": ["_p1"]}, {"ID": 3002, "Imgs": ["_m1"]}, {"ID": 3003, "PiD": 3001, "Imgs": ["_p1"]},
      {"ID": 3101, "Imgs": ["_l1"]}, {"ID": 3102, "Imgs": ["_m1"]}, {"ID": 3103, "PiD": 0, "Imgs": ["_l1"]}])");
    // Both languages must hold the same text ids. An id found in only one is reported against the
    // file that lacks it, with the id as the field.
    t["Localization/Chinese"] = Json{{"start", "开始"}};
    t["Localization/English"] = Json{{"start", "Start"}};
    return t;
}

// Puts a content set on disk and runs the real check over it, so reading and parsing the files are
// tested along with the rules.
class DataCheckTest : public ::testing::Test {
protected:
    // Tables are written first and plain files second, so an entry in extraFiles can also stand in
    // for a table. The unreadable JSON case uses this to place text that no Json value could
    // produce.
    std::vector<DataProblem> Check(const std::map<std::string, Json>& tables,
                                   const std::map<std::string, std::string>& extraFiles = {}) {
        Testing::TempDir dir;
        for (const auto& [name, json] : tables) DataTesting::WriteFile(dir.File(name + ".json"), json.dump(2));
        // The pictures, sound and device tables that the sound tables need. AtkFx "hit" takes two
        // sprites, hit_normative and hit_crt, and the monster's AtkSFx "hit_normal" becomes
        // Audio/battle_hit_normal.wav. The device tables are tab-separated and need at least one
        // line after the header.
        std::map<std::string, std::string> files = {
            {"table/deviceInfo.txt", "Id\ttag\tname\n1\tphone\tPhone\n"},
            {"table/deviceType.txt", "Id\ttype\tchild\n1\tmobile\t1\n"},
            {"Art/Atlas/BulletSpriteAtlas/shot_pebble.svg", "<svg/>"},
            {"Art/Atlas/BulletSpriteAtlas/shot_twin.svg", "<svg/>"},
            {"Art/Atlas/BulletIconAtlas/icon_pebble.svg", "<svg/>"},
            {"Art/Atlas/BulletIconAtlas/icon_twin.svg", "<svg/>"},
            {"Art/Atlas/MonsterSpriteAtlas/slime.svg", "<svg/>"},
            {"Art/Atlas/EffectSpriteAtlas/hit_normative.svg", "<svg/>"},
            {"Art/Atlas/EffectSpriteAtlas/hit_crt.svg", "<svg/>"},
            {"Art/Guide/guide_p1.svg", "<svg/>"},
            {"Art/Guide/guide_m1.svg", "<svg/>"},
            {"Art/Guide/guide_l1.svg", "<svg/>"},
            {"Art/BackGround/meadow.svg", "<svg/>"},
            {"Audio/battle_hit_normal.wav", "RIFF"},
        };
        // Assignment, not insertion, lets a case replace a default file of the same name.
        for (const auto& [name, bytes] : extraFiles) files[name] = bytes;
        // Blank content marks a file as removed, so it is skipped here. An entry with no bytes
        // therefore cannot be used to test a file that exists but is empty.
        for (const auto& [name, bytes] : files)
            if (!bytes.empty()) DataTesting::WriteFile(dir.File(name), bytes);
        Engine::AssetFileSystem fs(dir.Path());
        Engine::Resources resources(fs);
        return DataCheck::Run(resources);
    }

    // Puts each problem on its own line for a failure message; with no problems it adds nothing.
    static std::string Describe(const std::vector<DataProblem>& problems) {
        std::string s;
        for (const auto& p : problems) s += "\n  " + p.ToString();
        return s;
    }
};

// The fault cases look only for their own problem and ignore others, so this test is what proves
// that the unedited set raises none.
TEST_F(DataCheckTest, ASoundContentSetPasses) {
    const auto problems = Check(SoundTables());
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST_F(DataCheckTest, EachFaultIsReportedWhereItIs) {
    struct Case {
        const char* what;
        std::function<void(std::map<std::string, Json>&)> edit;
        std::map<std::string, std::string> files;  // extra or removed ("" removes) asset files
        // Rows count from 1, so index 1 in an edit is row 2 here. Row 0 means the problem belongs
        // to no single row, such as a file that cannot be parsed or a Level that no row holds.
        DataProblem expected;                       // message: a part of it
    };
    // Each case breaks one thing. The stage gap case edits two tables so that the scaling rows
    // still match the stages and only the gap remains. The last cases test separate number limits:
    // 1e39 is beyond a float (about 3.4e38), 3e9 is beyond a 32-bit int (2147483647), and 1e38
    // fits a float but exceeds the effect limit of 1000000.
    const Case cases[] = {
        {"unreadable json", [](auto& t) { t.erase("Config/ConfigMonster"); },
         {{"Config/ConfigMonster.json", "[{\"Id\": 1,"}}, {"Config/ConfigMonster.json", 0, "", "parse_error"}},
        {"missing table", [](auto& t) { t.erase("Config/ConfigPCHp"); }, {},
         {"Config/ConfigPCHp.json", 0, "", "resource not found"}},
        {"wrong kind", [](auto& t) { t["Config/ConfigBullet"][1]["Weight"] = "heavy"; }, {},
         {"Config/ConfigBullet.json", 2, "Weight", "wants a number"}},
        {"bad collider", [](auto& t) { t["Config/ConfigBullet"][0]["Collision"] = "box,1,2,3"; }, {},
         {"Config/ConfigBullet.json", 1, "Collision", "box takes 4 numbers, not 3"}},
        {"unknown collider", [](auto& t) { t["Config/ConfigMonster"][0]["CrtColl"] = "tri,0,0,1"; }, {},
         {"Config/ConfigMonster.json", 1, "CrtColl", "box, cap or cir"}},
        {"collider number", [](auto& t) { t["Config/ConfigMonster"][0]["NormalColl2"] = "cir,0,1x,3"; }, {},
         {"Config/ConfigMonster.json", 1, "NormalColl2", "\"1x\" is not a number"}},
        {"act without number", [](auto& t) { t["Config/ConfigMonster"][0]["Act"] = "atk;heal,2"; }, {},
         {"Config/ConfigMonster.json", 1, "Act", "atk needs a number"}},
        {"unknown act", [](auto& t) { t["Config/ConfigMonster"][0]["Act"] = "atk,1;dance,2"; }, {},
         {"Config/ConfigMonster.json", 1, "Act", "unknown act \"dance\""}},
        {"short double act", [](auto& t) { t["Config/ConfigMonster"][0]["Act"] = "doubleAct,atk"; }, {},
         {"Config/ConfigMonster.json", 1, "Act", "doubleAct needs two acts"}},
        {"random act of nothing", [](auto& t) { t["Config/ConfigMonster"][0]["Act"] = "rndAct,atk,fly"; }, {},
         {"Config/ConfigMonster.json", 1, "Act", "\"fly\" is not an act"}},
        {"missing monster", [](auto& t) { t["Config/ConfigStage"][1]["Monsters"] = {1, 77}; }, {},
         {"Config/ConfigStage.json", 2, "Monsters", "no monster has Id 77"}},
        {"missing unlock stage", [](auto& t) { t["Config/ConfigBullet"][1]["UnlockStage"] = 99; }, {},
         {"Config/ConfigBullet.json", 2, "UnlockStage", "no stage has Id 99"}},
        {"missing starting effect", [](auto& t) { t["Config/ConfigBulletExEff"].erase(2); }, {},
         {"Config/ConfigBulletExEff.json", 0, "Id", "missing starting effect 2997"}},
        {"unknown effect key", [](auto& t) { t["Config/ConfigBulletExEff"][6]["Effect"] = "lifeSteal,0.1"; }, {},
         {"Config/ConfigBulletExEff.json", 7, "Effect", "unknown effect key"}},
        {"effect argument", [](auto& t) { t["Config/ConfigBulletExEff"][5]["Effect"] = "weightMod,x,0.1"; }, {},
         {"Config/ConfigBulletExEff.json", 6, "Effect", "weightMod needs a whole number"}},
        {"unknown skill", [](auto& t) { t["Config/ConfigBullet"][0]["SpSkill"] = "Teleport,1"; }, {},
         {"Config/ConfigBullet.json", 1, "SpSkill", "unknown skill \"Teleport\""}},
        {"skill numbers", [](auto& t) { t["Config/ConfigBullet"][1]["SpSkill"] = "RndCPOnHit,1"; }, {},
         {"Config/ConfigBullet.json", 2, "SpSkill", "RndCPOnHit needs 2 number(s)"}},
        {"weight range", [](auto& t) { t["Config/ConfigBullet"][0]["Weight"] = 6; }, {},
         {"Config/ConfigBullet.json", 1, "Weight", "must be 1 to 5"}},
        {"coefficients", [](auto& t) { t["Config/ConfigBullet"][0]["Atk"] = {1, 2}; }, {},
         {"Config/ConfigBullet.json", 1, "Atk", "needs 3 coefficients"}},
        {"duplicate id", [](auto& t) { t["Config/ConfigBullet"][1]["Id"] = 1; }, {},
         {"Config/ConfigBullet.json", 2, "Id", "repeats row 1"}},
        {"rank order", [](auto& t) { t["Config/ConfigPCHp"][1]["Level"] = 3; }, {},
         {"Config/ConfigPCHp.json", 2, "Level", "must hold Level 2"}},
        {"stage gap", [](auto& t) { t["Config/ConfigStage"][1]["Level"] = 3; t["Config/ConfigStatLvScale"][1]["Level"] = 3; }, {},
         {"Config/ConfigStage.json", 0, "Level", "no stage has Level 2"}},
        {"missing scaling", [](auto& t) { t["Config/ConfigStatLvScale"].erase(1); }, {},
         {"Config/ConfigStatLvScale.json", 0, "Level", "no scaling row for stage Level 2"}},
        {"missing guide", [](auto& t) { t["Config/ConfigGuide"].erase(5); }, {},
         {"Config/ConfigGuide.json", 0, "ID", "missing guide 3103"}},
        {"missing prerequisite", [](auto& t) { t["Config/ConfigGuide"][2]["PiD"] = 3999; }, {},
         {"Config/ConfigGuide.json", 3, "PiD", "no guide has ID 3999"}},
        {"guide picture", [](auto& t) { t["Config/ConfigGuide"][3]["Imgs"] = {"_zz"}; }, {},
         {"Config/ConfigGuide.json", 4, "Imgs", "ends with \"_zz\""}},
        {"monster sprite", [](auto& t) { t["Config/ConfigMonster"][0]["Res"] = "dragon"; }, {},
         {"Config/ConfigMonster.json", 1, "Res", "no sprite \"dragon\" in the atlas MonsterSprite"}},
        {"bullet icon", [](auto&) {}, {{"Art/Atlas/BulletIconAtlas/icon_twin.svg", ""}},
         {"Config/ConfigBullet.json", 2, "Icon", "no sprite \"icon_twin\" in the atlas BulletIcon"}},
        {"hit effect", [](auto&) {}, {{"Art/Atlas/EffectSpriteAtlas/hit_crt.svg", ""}},
         {"Config/ConfigBullet.json", 1, "AtkFx", "no sprite \"hit_crt\""}},
        {"background", [](auto& t) { t["Config/ConfigStage"][0]["Scene"] = "moon"; }, {},
         {"Config/ConfigStage.json", 1, "Scene", "no background picture Art/BackGround/moon"}},
        {"escaping background", [](auto& t) { t["Config/ConfigStage"][1]["Scene"] = "../../secret"; }, {},
         {"Config/ConfigStage.json", 2, "Scene", "would leave the assets folder"}},
        {"sound", [](auto& t) { t["Config/ConfigMonster"][0]["AtkSFx"] = "roar"; }, {},
         {"Config/ConfigMonster.json", 1, "AtkSFx", "no audio clip Audio/battle_roar"}},
        {"device table", [](auto&) {}, {{"table/deviceInfo.txt", "Id\ttag\nseven\tx\n"}},
         {"table/deviceInfo", 0, "", "ParseError: Row=2 Column=1 Name=Id Want=int32 Get=seven"}},
        {"device table lines", [](auto&) {}, {{"table/deviceType.txt", "Id\ttype\tchild\n"}},
         {"table/deviceType", 0, "", "fewer than two lines"}},
        {"language ids", [](auto& t) { t["Localization/English"]["quit"] = "Quit"; }, {},
         {"Localization/Chinese.json", 0, "quit", "text id missing"}},
        {"number past float", [](auto& t) { t["Config/ConfigMonster"][0]["Height"] = 1e39; }, {},
         {"Config/ConfigMonster.json", 1, "Height", "number 1e+39 is past the float range"}},
        {"price past int", [](auto& t) { t["Config/ConfigBullet"][0]["CoinCost"] = {1, 3e9, 10}; }, {},
         {"Config/ConfigBullet.json", 1, "CoinCost", "past the 32-bit range"}},
        {"effect past limit", [](auto& t) { t["Config/ConfigBulletExEff"][10]["Effect"] = "exDmgAtLowHp,0.5,1e38"; }, {},
         {"Config/ConfigBulletExEff.json", 11, "Effect", "exDmgAtLowHp needs two numbers (numbers up to 1000000)"}},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so one edit cannot leak into the next.
        auto tables = SoundTables();
        c.edit(tables);
        const auto problems = Check(tables, c.files);
        // One fault may raise several problems: without hit_crt, both bullets and the monster lose
        // a sprite. It is enough that the expected one is among them.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const DataProblem& p) {
            // File, row and field must match exactly, while the message need only contain the
            // expected text, so its remaining wording can change freely.
            return p.file == c.expected.file && p.row == c.expected.row && p.field == c.expected.field &&
                   p.message.find(c.expected.message) != std::string::npos;
        });
        // An expectation rather than an assertion, so the remaining cases still run after a
        // failure.
        EXPECT_TRUE(found) << c.what << ": wanted " << c.expected.ToString() << "; got" << Describe(problems);
    }
}

}  // namespace
