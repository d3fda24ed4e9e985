// The act-script grammar, and that the monster and the data check read it alike: a script the monster sets up
// passes the check exactly when it has no warning, and one the monster refuses fails the check with the same
// message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/Monster.h"
#include "game/data/ActScript.h"
#include "game/data/DataCheck.h"

namespace {

using Korvane::ActScript::Parse;

struct GoodCase {
    const char* script;
    std::vector<std::string> names;
    std::vector<float> values;
    std::vector<std::vector<std::string>> subActs;
    std::vector<std::vector<std::string>> icons;
    const char* warning;  ///< part of the one warning expected; nullptr: none
};

TEST(ActScript, ReadsEveryActKindWithItsFieldsAndIcons) {
    const GoodCase cases[] = {
        {"atk,10;guard,2.5;heal,1", {"atk", "guard", "heal"}, {10, 2.5f, 1}, {{}, {}, {}},
         {{"atk"}, {"guard"}, {"heal"}}, nullptr},
        {"crtAtk,-1e1;standby,+0.5", {"crtAtk", "standby"}, {-10, 0.5f}, {{}, {}}, {{"crtAtk"}, {"standby"}}, nullptr},
        {"rndAct,atk,guard,heal", {"rndAct"}, {0}, {{"atk", "guard", "heal"}}, {{"rndAct"}}, nullptr},
        {"rndAct,atk,atk", {"rndAct"}, {0}, {{"atk", "atk"}}, {{"rndAct"}}, nullptr},
        {"doubleAct,atk,crtAtk;atk,1", {"doubleAct", "atk"}, {0, 1}, {{"atk", "crtAtk"}, {}},
         {{"atk", "crtAtk"}, {"atk"}}, nullptr},
        // The monster plays through these; the check still names them.
        {"heal,lots", {"heal"}, {0}, {{}}, {{"heal"}}, "\"heal,lots\": \"lots\" is not a number"},
        {"heal,", {"heal"}, {0}, {{}}, {{"heal"}}, "\"\" is not a number"},
        {"atk,inf", {"atk"}, {0}, {{}}, {{"atk"}}, "\"inf\" is not a number"},
        {"guard,1,2", {"guard"}, {1}, {{}}, {{"guard"}}, "guard takes one number"},
        {"atk,1;dance,2", {"atk", "dance"}, {1, 2}, {{}, {}}, {{"atk"}, {"dance"}}, "\"dance,2\": unknown act \"dance\""},
        {"Atk,1", {"Atk"}, {1}, {{}}, {{"Atk"}}, "unknown act \"Atk\""},      // names match exactly
        {" atk,1", {" atk"}, {1}, {{}}, {{" atk"}}, "unknown act \" atk\""},  // no blanks around names
        {",1", {""}, {1}, {{}}, {{""}}, "unknown act \"\""},
        {"rndAct,atk", {"rndAct"}, {0}, {{"atk"}}, {{"rndAct"}}, "\"rndAct,atk\": rndAct needs two or more acts"},
        {"rndAct", {"rndAct"}, {0}, {{}}, {{"rndAct"}}, "rndAct needs two or more acts"},
        {"rndAct,atk,fly", {"rndAct"}, {0}, {{"atk", "fly"}}, {{"rndAct"}}, "\"fly\" is not an act"},
        {"rndAct,atk,rndAct", {"rndAct"}, {0}, {{"atk", "rndAct"}}, {{"rndAct"}}, "\"rndAct\" is not an act"},
        {"rndAct,atk,,heal", {"rndAct"}, {0}, {{"atk", "", "heal"}}, {{"rndAct"}}, "\"\" is not an act"},
        {"doubleAct,atk", {"doubleAct"}, {0}, {{"atk"}}, {{"atk"}}, "doubleAct needs two acts"},
        {"doubleAct,atk,guard,heal", {"doubleAct"}, {0}, {{"atk", "guard", "heal"}}, {{"atk", "guard"}},
         "doubleAct needs two acts"},
        {"doubleAct,atk,1", {"doubleAct"}, {0}, {{"atk", "1"}}, {{"atk", "1"}}, "\"1\" is not an act"},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.script);
        const auto parsed = Parse(c.script);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        ASSERT_EQ(parsed.Entries.size(), c.names.size());
        for (size_t i = 0; i < parsed.Entries.size(); ++i) {
            EXPECT_EQ(parsed.Entries[i].Name, c.names[i]);
            EXPECT_FLOAT_EQ(parsed.Entries[i].Value, c.values[i]);
            EXPECT_EQ(parsed.Entries[i].SubActs, c.subActs[i]);
            EXPECT_EQ(parsed.Entries[i].Icons, c.icons[i]);
        }
        if (c.warning) {
            ASSERT_EQ(parsed.Warnings.size(), 1u);
            EXPECT_NE(parsed.Warnings[0].find(c.warning), std::string::npos) << parsed.Warnings[0];
        } else {
            EXPECT_TRUE(parsed.Warnings.empty()) << parsed.Warnings[0];
        }

        // The monster sets every one of them up, entry for entry; the check passes exactly those without warning.
        std::vector<Korvane::Monster::ActionClass> acts;
        std::vector<std::vector<std::string>> icons;
        std::string error, why;
        ASSERT_TRUE(Korvane::Monster::FillAction(c.script, acts, icons, error)) << error;
        ASSERT_EQ(acts.size(), c.names.size());
        for (size_t i = 0; i < acts.size(); ++i) {
            EXPECT_EQ(acts[i].ActName, c.names[i]);
            EXPECT_FLOAT_EQ(acts[i].ActValue, c.values[i]);
            EXPECT_EQ(acts[i].SubActName, c.subActs[i]);
        }
        EXPECT_EQ(icons, c.icons);
        EXPECT_EQ(Korvane::Config::DataCheck::IsValidActScript(c.script, why), c.warning == nullptr) << why;
        if (c.warning) {
            EXPECT_EQ(why, parsed.Warnings[0]);
        }
    }
}

// Scripts the monster cannot play, so it is not set up; the check names the same fault.
TEST(ActScript, RefusesScriptsThatWouldLeaveATurnUnended) {
    struct BadCase {
        const char* script;
        const char* error;
    };
    const BadCase cases[] = {
        {"", "no acts"},
        {"atk", "\"atk\": atk needs a number"},
        {"atk,1;guard", "\"guard\": guard needs a number"},
        {"dance", "dance needs a number"},  // any entry but the two lists carries a number
        {"atk,1;", "\"\": an entry needs an act and a number"},
        {";atk,1", "an entry needs an act and a number"},
        {"doubleAct", "\"doubleAct\": doubleAct needs two acts"},
        {"doubleAct,atk,doubleAct", "\"doubleAct\" is not an act"},  // a sub-act has no list of its own
        {"rndAct,atk,doubleAct", "\"doubleAct\" is not an act"},
        {"atk,1;rndAct,heal,doubleAct;guard,1", "\"rndAct,heal,doubleAct\": \"doubleAct\" is not an act"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.script);
        const auto parsed = Parse(c.script);
        EXPECT_FALSE(parsed.Ok());
        EXPECT_TRUE(parsed.Entries.empty());
        EXPECT_NE(parsed.Error.find(c.error), std::string::npos) << parsed.Error;

        std::vector<Korvane::Monster::ActionClass> acts;
        std::vector<std::vector<std::string>> icons;
        std::string error, why;
        EXPECT_FALSE(Korvane::Monster::FillAction(c.script, acts, icons, error));
        EXPECT_EQ(error, parsed.Error);
        EXPECT_TRUE(acts.empty());
        EXPECT_TRUE(icons.empty());
        EXPECT_FALSE(Korvane::Config::DataCheck::IsValidActScript(c.script, why));
        EXPECT_EQ(why, parsed.Error);
    }
}

}  // namespace
