// The progress store: start-up load and validation, economy, levels, stages, offline preview, number
// texts and guide bookkeeping, on the fixture tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/content/Resources.h"
#include "engine/render/Screen.h"
#include "game/bullets/BulletInfo.h"
#include "game/bullets/BulletManager.h"
#include "tests/game/data/DataTestWorld.h"

using namespace DataTesting;
using Korvane::DataCache;

namespace {

class DataCacheTest : public DataTest {};

TEST_F(DataCacheTest, FirstStartCreatesTheFolderAndWritesANewPlayer) {
    ASSERT_FALSE(std::filesystem::exists(world.DataDir() + "/Infos"));
    DataCache& data = Load();
    EXPECT_TRUE(data.CreatedNewInfo());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    const auto& p = data.PlayerInfo;
    EXPECT_EQ(p.Rank, 1);
    EXPECT_EQ(p.StageLevel, 1);
    EXPECT_EQ(p.StageProgress, 1);
    EXPECT_EQ(p.Coin, 500);
    EXPECT_EQ(p.Diamond, 200);
    EXPECT_EQ(p.Hp, 100);  // repaired to the rank's maximum
    EXPECT_EQ(p.BulletInUsing, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(p.BulletInKnapsack.size(), 4u);  // the four bullets owned from the start, in table order
    const int ids[] = {1001, 1002, 1003, 1004};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.BulletInKnapsack[i].ConfigId, ids[i]);
        EXPECT_EQ(p.BulletInKnapsack[i].Rank, 1);
        EXPECT_TRUE(p.BulletInKnapsack[i].EffectIds.empty());
    }
    EXPECT_EQ(data.CurStageInfo.Id, 101);
    EXPECT_EQ(data.BulletConfigs.size(), 6u);
    EXPECT_EQ(data.GuideConfigs.size(), 6u);

    DataCache& again = Reload();
    EXPECT_FALSE(again.CreatedNewInfo());
}

TEST_F(DataCacheTest, ValidationRepairsASave) {
    struct Case {
        const char* save;
        int rank, stageProgress, cp, hp, coin, diamond, curStage;
        std::vector<int> readGuide;
    };
    const Case cases[] = {
        {R"({"Rank":1,"StageLevel":1,"StageProgress":2,"CP":7,"Hp":60,"Coin":-5,"Diamond":2000000000})",
         1, 2, 0, 60, 0, 999999999, 101, {}},
        {R"({"Rank":2,"StageLevel":1,"StageProgress":0,"Hp":0,"Coin":2000000000,"Diamond":-1})",
         2, 1, 0, 150, 999999999, 0, 101, {}},
        {R"({"Rank":3,"StageLevel":1,"StageProgress":99,"Hp":999,"Coin":10,"Diamond":10})",
         3, 3, 0, 200, 10, 10, 101, {}},
        // A stage level past the table plays the last row; duplicate guide ids go, first kept.
        {R"({"Rank":1,"StageLevel":9,"StageProgress":5,"Hp":10,"ReadGuide":[3001,3002,3001]})",
         1, 1, 0, 10, 0, 0, 103, {3001, 3002}},
        // A rank past the table (or missing) is pulled into it, so rank lookups keep finding a row.
        {R"({"Rank":7,"StageLevel":2,"StageProgress":1,"Hp":-3})", 3, 1, 0, 200, 0, 0, 102, {}},
        {R"({"StageLevel":2,"StageProgress":3})", 1, 3, 0, 100, 0, 0, 102, {}},
    };
    for (const auto& c : cases) {
        WriteSave(c.save);
        DataCache& data = Reload();
        const auto& p = data.PlayerInfo;
        EXPECT_FALSE(data.CreatedNewInfo()) << c.save;
        EXPECT_EQ(p.Rank, c.rank) << c.save;
        EXPECT_EQ(p.StageProgress, c.stageProgress) << c.save;
        EXPECT_EQ(p.CP, c.cp) << c.save;
        EXPECT_EQ(p.Hp, c.hp) << c.save;
        EXPECT_EQ(p.Coin, c.coin) << c.save;
        EXPECT_EQ(p.Diamond, c.diamond) << c.save;
        EXPECT_EQ(data.CurStageInfo.Id, c.curStage) << c.save;
        EXPECT_EQ(p.ReadGuide, c.readGuide) << c.save;
    }
}

// A bullet level outside 1 .. the character's rank comes back into it on load: far out of it the level-up cost
// overflowed (signed at -50,000, float to int at 50,000).
TEST_F(DataCacheTest, BulletLevelsOutsideOneToTheRankAreRepaired) {
    WriteSave(R"({"Rank":2,"StageLevel":1,"StageProgress":1,"Hp":1,
        "BulletInKnapsack":[{"Rank":-50000,"ConfigId":1001},{"Rank":50000,"ConfigId":1002},
                            {"Rank":0,"ConfigId":1003},{"Rank":2,"ConfigId":1004}],
        "BulletInUsing":[0,1,2,3]})");
    DataCache& data = Reload();
    auto& bag = data.PlayerInfo.BulletInKnapsack;
    ASSERT_EQ(bag.size(), 4u);
    const int expected[] = {1, 2, 1, 2};
    for (size_t i = 0; i < bag.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bag[i].Rank, expected[i]);
        // The price of the next level is the table's curve at a real level: positive and small.
        EXPECT_GT(bag[i].CoinCost(), 0);
        EXPECT_LT(bag[i].CoinCost(), 1000000);
    }
}

TEST_F(DataCacheTest, UnknownSavedIdsStayAsEmptySlots) {
    const std::string save = R"({"Rank":2,"StageLevel":1,"StageProgress":1,"Hp":1,
        "BulletInKnapsack":[{"Rank":1,"ConfigId":1001,"EffectIds":[2995,4242,2996,2997,2998]},
                            {"Rank":1,"ConfigId":7777,"EffectIds":[]},
                            {"Rank":2,"ConfigId":1003,"EffectIds":[3000]}],
        "BulletInUsing":[2,1,0,5]})";
    WriteSave(save);
    DataCache& data = Reload();
    // Nothing is erased: a table that gets the rows back gets the bullet and the effect back.
    const auto& bag = data.PlayerInfo.BulletInKnapsack;
    ASSERT_EQ(bag.size(), 3u);
    EXPECT_EQ(bag[1].ConfigId, 7777);
    EXPECT_EQ(bag[0].EffectIds, (std::vector<int32_t>{2995, 4242, 2996, 2997, 2998}));
    EXPECT_EQ(data.PlayerInfo.BulletInUsing, (std::vector<int>{2, 1, 0, 5}));
    EXPECT_TRUE(world.Log().ContainsSubstring("saved bullet 7777 is not in the tables"));
    EXPECT_TRUE(world.Log().ContainsSubstring("saved effect 4242 of bullet 1001 is not in the tables"));
    EXPECT_TRUE(world.Log().ContainsSubstring("battle slot 3 names owned bullet 5"));
    // Still playable, so not a repair: no copy kept, and the ids go back to disk as they were.
    EXPECT_TRUE(BrokenCopies().empty());
    ASSERT_TRUE(data.SaveInfoToLocal());
    const auto json = Engine::Json::parse(Engine::Resources::StripBom(ReadFile(SavePath())));
    EXPECT_EQ(json["BulletInKnapsack"][0]["EffectIds"], Engine::Json::parse("[2995,4242,2996,2997,2998]"));
    EXPECT_EQ(json["BulletInKnapsack"][1]["ConfigId"], 7777);
    EXPECT_EQ(json["BulletInUsing"], Engine::Json::parse("[2,1,0,5]"));

    // The effect slot is empty, the count stays five, and the effects around it still apply.
    Korvane::BulletInfo& first = data.PlayerInfo.BulletInKnapsack[0];
    first.Initialize();
    ASSERT_EQ(first.Effects.size(), 5u);
    EXPECT_FALSE(first.Effects[1].has_value());
    EXPECT_FLOAT_EQ(first.EffectDamageIncrease, 0.02f);  // 2995: exDmg,0.02
    EXPECT_FLOAT_EQ(first.CriticalFactor, 1.6f);         // 2996: crtDmg,0.1

    // The roster keeps every slot in its place: the unknown bullet and the missing position are empty slots.
    auto* roster = Korvane::BulletManager::Instance();
    roster->SetBullets(data.PlayerInfo.BulletInKnapsack);
    roster->SetBulletsInUse(data.PlayerInfo.BulletInUsing);
    const std::vector<Korvane::BulletInfo*> slots = roster->GetBulletsInBattle();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0], &data.PlayerInfo.BulletInKnapsack[2]);
    EXPECT_EQ(slots[1], nullptr);
    EXPECT_EQ(slots[2], &data.PlayerInfo.BulletInKnapsack[0]);
    EXPECT_EQ(slots[3], nullptr);
    // An empty slot takes a bullet handed to it later.
    data.ReplaceBulletInBattle(2, 3);
    EXPECT_EQ(roster->GetBulletsInBattle()[3], &data.PlayerInfo.BulletInKnapsack[2]);
}

// Saves that would load into a game that cannot be played: no bullet to load, or no stage to play. Each is
// repaired, the warning names the field, and the original is kept aside.
TEST_F(DataCacheTest, AnUnplayableSaveIsRepairedAndTheOriginalKept) {
    struct Case {
        const char* what;
        const char* bullets;  ///< the save's BulletInKnapsack and BulletInUsing
        int stageLevel;
        std::vector<int> configIds;  ///< the knapsack after the load
        std::vector<int> slots;
        int loadedStage;
        const char* warning;
    };
    const Case cases[] = {
        {"all bullets unknown", R"("BulletInKnapsack":[{"Rank":1,"ConfigId":7777},{"Rank":1,"ConfigId":8888}],"BulletInUsing":[0,1])",
         1, {7777, 8888, 1001, 1002, 1003, 1004}, {2, 3, 4, 5}, 1, "BulletInKnapsack: no saved bullet can be used"},
        {"no bullets", R"("BulletInKnapsack":[],"BulletInUsing":[])", 2, {1001, 1002, 1003, 1004}, {0, 1, 2, 3}, 2,
         "BulletInKnapsack: no saved bullet can be used"},
        {"no slot holds a bullet", R"("BulletInKnapsack":[{"Rank":1,"ConfigId":7777},{"Rank":1,"ConfigId":1002}],"BulletInUsing":[0,6])",
         1, {7777, 1002}, {1}, 1, "BulletInUsing: no battle slot holds a bullet that can be used"},
        {"stage 0", R"("BulletInKnapsack":[{"Rank":1,"ConfigId":1001}],"BulletInUsing":[0])", 0, {1001}, {0}, 1,
         "StageLevel: 0 is not in the stage table; play resumes at stage 1"},
        {"stage below 1", R"("BulletInKnapsack":[{"Rank":1,"ConfigId":1001}],"BulletInUsing":[0])", -3, {1001}, {0}, 1,
         "StageLevel: -3 is not in the stage table; play resumes at stage 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveBrokenCopies();
        const std::string save = std::string(R"({"Rank":1,"StageLevel":)") + std::to_string(c.stageLevel) +
                                 R"(,"StageProgress":3,"Hp":80,"Coin":777,)" + c.bullets + "}";
        WriteSave(save);
        world.Log().Clear();
        DataCache& data = Reload();
        const auto& p = data.PlayerInfo;
        EXPECT_FALSE(data.CreatedNewInfo());
        EXPECT_EQ(p.Coin, 777);  // the rest of the record is the player's
        EXPECT_EQ(p.Hp, 80);
        std::vector<int> ids;
        for (const auto& b : p.BulletInKnapsack) ids.push_back(b.ConfigId);
        EXPECT_EQ(ids, c.configIds);
        EXPECT_EQ(p.BulletInUsing, c.slots);
        EXPECT_EQ(p.StageLevel, c.loadedStage);
        EXPECT_EQ(data.CurStageInfo.Level, c.loadedStage);
        EXPECT_EQ(p.StageProgress, c.loadedStage == c.stageLevel ? 3 : 1);
        EXPECT_TRUE(world.Log().ContainsSubstring(std::string("DataCache: save repaired: ") + c.warning));
        const auto broken = BrokenCopies();
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(ReadFile(broken[0]), save);
        EXPECT_TRUE(world.Log().ContainsSubstring("was repaired on load"));
        // The repair is on disk: the next start finds nothing to mend.
        world.Log().Clear();
        EXPECT_EQ(Reload().PlayerInfo.BulletInUsing, c.slots);
        EXPECT_FALSE(world.Log().ContainsSubstring("save repaired"));
    }
}

TEST_F(DataCacheTest, CurrencyChangesRefuseOverdraftsAndCap) {
    struct Case {
        int start, delta;
        bool accepted;
        int after;
    };
    const Case cases[] = {
        {99, -100, false, 99}, {100, -100, true, 0}, {0, 0, true, 0},
        {999999990, 100, true, 999999999}, {999999999, 2147483647, true, 999999999}, {5, -2147483647, false, 5},
    };
    DataCache& data = Load();
    for (const auto& c : cases) {
        data.PlayerInfo.Coin = c.start;
        data.PlayerInfo.Diamond = c.start;
        events.events.clear();
        EXPECT_EQ(data.TryModifyCoin(c.delta), c.accepted) << c.start << " " << c.delta;
        EXPECT_EQ(data.TryModifyDiamond(c.delta), c.accepted);
        EXPECT_EQ(data.GetAvailableCoin(), c.after);
        EXPECT_EQ(data.GetAvailableDiamond(), c.after);
        const std::vector<RecordedEvent> expected =
            c.accepted ? std::vector<RecordedEvent>{{"coin.modify", std::nullopt}, {"diamond.modify", std::nullopt}}
                       : std::vector<RecordedEvent>{};
        EXPECT_EQ(events.events, expected) << c.start << " " << c.delta;
    }
    // Currency changes alone are not saved.
    data.PlayerInfo.Coin = 0;
    ASSERT_TRUE(data.TryModifyCoin(1234));
    EXPECT_NE(ReadFile(SavePath()).find("\"Coin\": 500"), std::string::npos);
}

TEST_F(DataCacheTest, CombatPointsClampAndAnnounceTheNewValue) {
    DataCache& data = Load();
    data.ModifyCp(9);
    data.ModifyCp(3);
    data.ModifyCp(-4);
    data.ModifyCp(-20);
    data.ModifyCp(2);
    data.ClearCp();
    const std::vector<RecordedEvent> expected = {{"cp.modify", 9}, {"cp.modify", 10}, {"cp.modify", 6},
                                                 {"cp.modify", 0}, {"cp.modify", 2}, {"cp.modify", 0}};
    EXPECT_EQ(events.events, expected);
    EXPECT_EQ(data.GetAvailableCp(), 0);
}

TEST(DataCacheNumbers, ShortNumberTexts) {
    struct Case {
        int num;
        const char* text;
    };
    const Case cases[] = {{0, "0"},           {-50, "-50"},       {9999, "9999"},         {10000, "10.0K"},
                          {12345, "12.3K"},   {99999, "100.0K"},  {100000, "0.1M"},       {1250000, "1.3M"},
                          {99999999, "100.0M"}, {100000000, "0.1B"}, {123456789, "0.1B"}, {999999999, "1.0B"}};
    for (const auto& c : cases) EXPECT_EQ(DataCache::GetNumStr(c.num), c.text) << c.num;
}

TEST_F(DataCacheTest, LevelUpsStopAtTheirCaps) {
    DataCache& data = Load();
    auto& p = data.PlayerInfo;
    auto& bullet = p.BulletInKnapsack[0];
    data.BulletLevelup(bullet);  // level equals the player's rank: no change
    EXPECT_EQ(bullet.Rank, 1);

    data.PlayerLevelup();
    EXPECT_EQ(p.Rank, 2);
    EXPECT_EQ(p.Hp, 150);
    data.BulletLevelup(bullet);
    EXPECT_EQ(bullet.Rank, 2);
    data.BulletLevelup(bullet);
    EXPECT_EQ(bullet.Rank, 2);

    data.PlayerLevelup();
    data.PlayerLevelup();  // already the highest rank
    EXPECT_EQ(p.Rank, 3);
    EXPECT_EQ(data.GetPlayerHpMax(), 200.0f);

    DataCache& reloaded = Reload();
    EXPECT_EQ(reloaded.PlayerInfo.Rank, 3);
    EXPECT_EQ(reloaded.PlayerInfo.BulletInKnapsack[0].Rank, 2);
}

TEST_F(DataCacheTest, AtkComesFromTheBulletRoster) {
    DataCache& data = Load();
    EXPECT_EQ(data.PlayerInfo.Atk, 0.0f);  // the roster holds nothing at start-up
    data.RosterExAtk = [] { return 7.5f; };
    data.PlayerLevelup();
    data.BulletLevelup(data.PlayerInfo.BulletInKnapsack[1]);
    EXPECT_EQ(data.PlayerInfo.Atk, 7.5f);

    std::vector<int> handed;
    data.RosterSetBulletsInUse = [&](const std::vector<int>& slots) { handed = slots; };
    data.ReplaceBulletInBattle(3, 0);
    EXPECT_EQ(handed, (std::vector<int>{3, 1, 2, 3}));
    for (auto [bullet, slot] : {std::pair{0, 4}, std::pair{4, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
        handed.clear();
        data.ReplaceBulletInBattle(bullet, slot);  // no such slot or bullet: refused
        EXPECT_TRUE(handed.empty()) << bullet << " " << slot;
    }
    EXPECT_EQ(data.PlayerInfo.BulletInUsing, (std::vector<int>{3, 1, 2, 3}));
    EXPECT_EQ(Reload().PlayerInfo.BulletInUsing, (std::vector<int>{3, 1, 2, 3}));
}

TEST_F(DataCacheTest, StagesAwardCoinsDiamondsAndTheirBulletOnce) {
    DataCache& data = Load();
    auto monsters = data.GetMonstersByStage(2);  // id 99 has no row and is skipped
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(monsters[0].Name, "Bat");
    EXPECT_EQ(monsters[1].Name, "Golem");
    EXPECT_EQ(data.CurStageInfo.Id, 102);
    EXPECT_TRUE(data.GetMonstersByStage(42).empty());
    EXPECT_EQ(data.CurStageInfo.Id, 102);

    const auto reward = data.GetCurStageReward();
    EXPECT_EQ(reward.Coins, 3 * 20);
    EXPECT_EQ(reward.Diamonds, 8);
    ASSERT_NE(reward.Icon, nullptr);  // bullet 1005 unlocks on stage 102
    EXPECT_EQ(reward.Icon->Name(), "icon_fire");

    data.AwardPhasedByCurStage();
    EXPECT_EQ(data.PlayerInfo.Coin, 520);
    data.AwardByCurStage();
    data.AwardByCurStage();
    EXPECT_EQ(data.PlayerInfo.Diamond, 216);
    ASSERT_EQ(data.PlayerInfo.BulletInKnapsack.size(), 5u);
    EXPECT_EQ(data.PlayerInfo.BulletInKnapsack[4].ConfigId, 1005);
    EXPECT_EQ(data.PlayerInfo.BulletInKnapsack[4].Rank, 1);

    data.GetMonstersByStage(1);
    EXPECT_EQ(data.GetCurStageReward().Icon, nullptr);

    EXPECT_EQ(data.GetNextStage(), 2);
    EXPECT_EQ(data.GetNextStage(), 3);
    EXPECT_EQ(data.GetNextStage(), 4);  // past the table: the last row stays current
    EXPECT_EQ(data.CurStageInfo.Id, 103);
    // Clearing the last stage leaves the level past the table: the next start keeps it and plays the last row.
    DataCache& reloaded = Reload();
    EXPECT_EQ(reloaded.GetCurStage(), 4);
    EXPECT_EQ(reloaded.CurStageInfo.Id, 103);
    EXPECT_FALSE(world.Log().ContainsSubstring("save repaired"));
    EXPECT_EQ(reloaded.PlayerInfo.BulletInKnapsack.size(), 5u);
}

TEST_F(DataCacheTest, OfflinePreviewReadsTheStageRowAtTheRank) {
    DataCache& data = Load();
    struct Case {
        int rank;
        float hours;
        int coins, diamonds;
    };
    const Case cases[] = {
        {0, 24, 240, 48}, {1, 1, 20, 4}, {1, 0.5f, 10, 2}, {2, 2.5f, 75, 2}, {5, 24, 720, 20}, {1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        data.PlayerInfo.Rank = c.rank;
        EXPECT_EQ(data.PreviewOfflineReward(c.hours), std::make_pair(c.coins, c.diamonds)) << c.rank << " " << c.hours;
    }
}

TEST_F(DataCacheTest, OfflineRewardPaysDiamondsOnlyAfterTheCoins) {
    DataCache& data = Load();
    EXPECT_TRUE(data.GetOfflineReward(100, 10));
    EXPECT_EQ(data.PlayerInfo.Coin, 600);
    EXPECT_EQ(data.PlayerInfo.Diamond, 210);
    EXPECT_FALSE(data.GetOfflineReward(-1000, 10));
    EXPECT_EQ(data.PlayerInfo.Diamond, 210);
    data.UpdateOnlineTime("2026-12-23 06:00:00");
    DataCache& reloaded = Reload();
    EXPECT_EQ(reloaded.PlayerInfo.Coin, 600);
    EXPECT_EQ(reloaded.PlayerInfo.LastOnlineTime, "2026-12-23 06:00:00");
}

TEST_F(DataCacheTest, GuidesFollowTheirPrerequisites) {
    DataCache& data = Load();
    const Korvane::Config::GuideConfig* guide = nullptr;
    struct Case {
        int id;
        bool due;
    };
    // 3003 waits for 3001; 3102 (PiD 0) never shows, so 3103 behind it never does either; 5000 does not exist.
    for (const Case& c : {Case{3001, true}, Case{3002, true}, Case{3003, false}, Case{3101, true},
                          Case{3102, false}, Case{3103, false}, Case{5000, false}})
        EXPECT_EQ(data.TryGetGuide(c.id, guide), c.due) << c.id;

    EXPECT_EQ(data.GetPlayerGuide(), (std::vector<std::string>{"_p1", "_p2"}));
    EXPECT_TRUE(data.TryGetGuide(3003, guide));
    EXPECT_EQ(data.GetPlayerGuide(), std::vector<std::string>{"_p3"});  // 3001 read: 3003 is next
    EXPECT_EQ(data.GetPlayerGuide(), std::nullopt);
    EXPECT_EQ(data.GetMonsterGuide(), std::vector<std::string>{"_m1"});
    EXPECT_EQ(data.GetMonsterGuide(), std::nullopt);
    EXPECT_EQ(data.PlayerInfo.ReadGuide, (std::vector<int>{3001, 3003, 3002}));

    // The level-up and reforge guides do not mark themselves read; entering the screen once does the gating.
    EXPECT_EQ(data.GetLevelupGuide(), std::vector<std::string>{"_l1"});
    EXPECT_EQ(data.GetLevelupGuide(), std::vector<std::string>{"_l1"});
    EXPECT_EQ(data.AfterEnterLevelUp(), std::vector<std::string>{"_l1"});
    EXPECT_EQ(data.AfterEnterLevelUp(), std::nullopt);
    EXPECT_EQ(data.AfterEnterReforge(), std::nullopt);  // 3102 is hidden
    EXPECT_TRUE(data.PlayerInfo.EnterReforge);
    EXPECT_EQ(data.GetBattleGuide(), std::nullopt);

    DataCache& reloaded = Reload();
    EXPECT_EQ(reloaded.PlayerInfo.ReadGuide, (std::vector<int>{3001, 3003, 3002}));
    EXPECT_TRUE(reloaded.PlayerInfo.EnterLevelUp);
    EXPECT_EQ(reloaded.AfterEnterLevelUp(), std::nullopt);
}

TEST_F(DataCacheTest, InitialEffectsInTableOrder) {
    DataCache& data = Load();
    std::vector<int> ids;
    for (const auto& e : data.GetInitialEffects()) ids.push_back(e.Id);
    EXPECT_EQ(ids, (std::vector<int>{2997, 2995, 2996, 2998, 2999}));
}

TEST_F(DataCacheTest, GameObjectsHolderIsScaledToTheScreenWidth) {
    Engine::GameObject* holder = world.World().CreateGameObject("GameObjects");
    Engine::Screen::SetSize(1440, 2560);
    Load();
    Engine::Screen::Reset();
    EXPECT_EQ(DataCache::Instance()->GameObjectHolder(), holder->GetTransform());
    EXPECT_FLOAT_EQ(holder->GetTransform()->GetLocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(holder->GetTransform()->GetLocalScale().z, 0.5f);
}

}  // namespace
