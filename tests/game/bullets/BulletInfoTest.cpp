// BulletInfo: the derived values, the skill and effect grammars, finisher and charge, CP of a hit and the
// stored shots of ExLoad.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/bullets/BulletInfo.h"
#include "tests/game/bullets/BulletFixtures.h"

namespace {

using BulletTesting::Bullet;
using Korvane::BulletInfo;
using Korvane::BulletSp;

class BulletInfoTest : public BulletTesting::BulletWorldTest {
protected:
    // AddEffects must put the rows into the cache before the constructor looks up their ids. With
    // an empty effect list the bullet takes the starting effects 2995 to 2999, whose texts the
    // fixture leaves blank, so the skill under test acts alone.
    BulletInfo Make(const std::string& spSkill, const std::vector<std::string>& effects, int rank = 1) {
        return BulletInfo(Bullet(7, spSkill), rank, AddEffects(effects));
    }
};

// ---- the worked examples ---------------------------------------------------------------------------------

struct Example {
    const char* name;
    std::string spSkill;
    std::vector<std::string> effects;
    int rank;
    int cp;
    // What the example fixes; unset fields are not part of it.
    std::optional<float> atk = {};
    // The first coefficient loses its fraction before it is used: 10 * 16 + 5 * 4 + 100 = 280 at
    // level 4. Cutting only the final sum would give 294.
    std::optional<int> coinCost = {};
    // A critical hit starts from a factor of 1.5, so crtDmg 0.5 makes it 2.0.
    std::optional<float> criticalFactor = {};
    std::optional<float> criticalChance = {};
    // The bonus grows with the distance below the health level. The step 0.01 is per percent, so
    // at 30% health it adds (0.5 - 0.3) * 100 * 0.01 = 0.2, and exDmg adds its 0.1 on top.
    std::optional<float> atkFactorAtThirtyPercentHp = {};
    // A fixed finisher spends its full count or nothing: with a count of 3, CP 2 spends 0 and CP 5
    // spends 3. The finAll variant spends whatever is there, which is 0 at CP 0.
    std::optional<int> lostCpInFin = {};
    // CP 6 brings two extra bullets while 0 and 4 bring none, so having more than three points is
    // not enough, and zero does not count as a multiple.
    std::optional<int> bulletsAfterBeforeShoot = {};
    // The risky skill raises the vital hit's base from 1 to 2, and addExCP adds 1 to make 3. A
    // normal hit earns 0, which drops the extra point too.
    std::optional<int> cpOnVitalHit = {};
    std::optional<int> cpOnNormalHit = {};
};

TEST_F(BulletInfoTest, WorkedExamples) {
    const std::vector<Example> examples = {
        {.name = "attack 0.5r^2+2r+10 at level 3", .spSkill = "", .effects = {}, .rank = 3, .cp = 0, .atk = 20.5f},
        {.name = "price [10.9,5,100] at level 4", .spSkill = "", .effects = {}, .rank = 4, .cp = 0, .coinCost = 280},
        {.name = "crtDmg then crt", .spSkill = "", .effects = {"crtDmg,0.5", "crt,0.1"}, .rank = 1, .cp = 0,
         .criticalFactor = 2.0f, .criticalChance = 0.1f},
        {.name = "low-health bonus stays with exDmg after it", .spSkill = "",
         .effects = {"exDmgAtLowHp,0.5,0.01", "exDmg,0.1"}, .rank = 1, .cp = 0, .atkFactorAtThirtyPercentHp = 0.3f},
        {.name = "finDmg 3 with CP 2", .spSkill = "", .effects = {"finDmg,3,1"}, .rank = 1, .cp = 2, .lostCpInFin = 0},
        {.name = "finDmg 3 with CP 5", .spSkill = "", .effects = {"finDmg,3,1"}, .rank = 1, .cp = 5, .lostCpInFin = 3},
        {.name = "finAllDmg with CP 0", .spSkill = "", .effects = {"finAllDmg,0,1"}, .rank = 1, .cp = 0,
         .lostCpInFin = 0},
        {.name = "finAllDmg with CP 4", .spSkill = "", .effects = {"finAllDmg,0,1"}, .rank = 1, .cp = 4,
         .lostCpInFin = 4},
        {.name = "Ex2AtkOnCP3 with CP 0", .spSkill = "Ex2AtkOnCP3,0.3", .effects = {}, .rank = 1, .cp = 0,
         .bulletsAfterBeforeShoot = 1},
        {.name = "Ex2AtkOnCP3 with CP 6", .spSkill = "Ex2AtkOnCP3,0.3", .effects = {}, .rank = 1, .cp = 6,
         .bulletsAfterBeforeShoot = 3},
        {.name = "Ex2AtkOnCP3 with CP 4", .spSkill = "Ex2AtkOnCP3,0.3", .effects = {}, .rank = 1, .cp = 4,
         .bulletsAfterBeforeShoot = 1},
        {.name = "RiskyKeyHit with one extra CP", .spSkill = "RiskyKeyHit", .effects = {"addExCP,1"}, .rank = 1,
         .cp = 0, .cpOnVitalHit = 3, .cpOnNormalHit = 0},
        {.name = "plain bullet with one extra CP", .spSkill = "", .effects = {"addExCP,1"}, .rank = 1, .cp = 0,
         .cpOnVitalHit = 2, .cpOnNormalHit = 2},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        // The CP lives in the shared cache and would carry over from the previous example, so each
        // one sets its own.
        SetCp(e.cp);
        BulletInfo info = Make(e.spSkill, e.effects, e.rank);
        if (e.atk) { EXPECT_FLOAT_EQ(info.Atk(), *e.atk); }
        if (e.coinCost) { EXPECT_EQ(info.CoinCost(), *e.coinCost); }
        if (e.criticalFactor) { EXPECT_FLOAT_EQ(info.CriticalFactor, *e.criticalFactor); }
        if (e.criticalChance) { EXPECT_FLOAT_EQ(info.CriticalChance, *e.criticalChance); }
        // The arguments are the CP, the player's health share and the enemy's health share. A full
        // enemy keeps the execute bonus out of the result.
        if (e.atkFactorAtThirtyPercentHp) { EXPECT_FLOAT_EQ(info.GetCurAtkFactor(0, 0.3f, 1), *e.atkFactorAtThirtyPercentHp); }
        if (e.lostCpInFin) { EXPECT_EQ(info.GetLostCpInFin(), *e.lostCpInFin); }
        if (e.bulletsAfterBeforeShoot) {
            // The extra bullets are decided here from the CP passed in, so the count and the
            // damage decrease can only be checked afterwards.
            info.BeforeShoot(e.cp);
            EXPECT_EQ(info.TotalShootCount, *e.bulletsAfterBeforeShoot);
            EXPECT_FLOAT_EQ(info.SpDamageDecrease, *e.bulletsAfterBeforeShoot == 3 ? 0.3f : 0.0f);
        }
        if (e.cpOnVitalHit) { EXPECT_EQ(info.GetCpAfterShoot(true, false), *e.cpOnVitalHit); }
        if (e.cpOnNormalHit) { EXPECT_EQ(info.GetCpAfterShoot(false, false), *e.cpOnNormalHit); }
    }
}

TEST_F(BulletInfoTest, ExLoadStoresUpToThreeShotsAndReportsOnlyTheGainsBelowTheCap) {
    BulletInfo info = Make("ExLoad,1", {});
    // Each pair holds the stored shots and the total, which is the stored shots plus the bullet's
    // own one. The fourth reload finds the store full and changes nothing.
    const std::vector<std::pair<int, int>> afterEachReload = {{1, 2}, {2, 3}, {3, 4}, {3, 4}};
    // The third reload still adds a shot, but it reaches the cap of 3 and raises no event; only
    // the steps to 1 and 2 do.
    const std::vector<size_t> eventsAfterEachReload = {1, 2, 2, 2};
    for (size_t i = 0; i < afterEachReload.size(); ++i) {
        info.OnBulletLoad();
        EXPECT_EQ(info.ExShootCount, afterEachReload[i].first) << "reload " << i + 1;
        EXPECT_EQ(info.TotalShootCount, afterEachReload[i].second) << "reload " << i + 1;
        EXPECT_EQ(events.raised.size(), eventsAfterEachReload[i]) << "reload " << i + 1;
    }
    for (const auto& [name, payload] : events.raised) {
        EXPECT_EQ(name, "battle.bulletCountGain");
        // The payload is the bullet's config id. The recorder stores -1 when an event carries no
        // int32_t, so this also pins the payload's type.
        EXPECT_EQ(payload, 7);
    }
    // The first number is the CP to gain, one for each of the four bullets; the second is the CP a
    // finisher would spend.
    EXPECT_EQ(info.PreviewCp(), std::make_pair(3 + 1, 0)) << "stored shots count towards the preview";

    info.AfterShoot();
    EXPECT_EQ(info.ExShootCount, 0);
    EXPECT_EQ(info.TotalShootCount, 1);
    EXPECT_EQ(events.raised.back(), std::make_pair(std::string("battle.bulletCountReset"), 7));
}

TEST_F(BulletInfoTest, ShotHooksOfOtherSkillsChangeNothingAndRaiseNothing) {
    // This skill's second bullet and its decrease of 0.4 are set when the bullet is derived, so
    // they must survive the hooks unchanged. CP 6 is used below because it is the value that
    // triggers Ex2AtkOnCP3.
    BulletInfo info = Make("Ex1AtkOnAny,0.4", {});
    info.OnBulletLoad();
    info.AfterShoot();
    info.BeforeShoot(6);
    EXPECT_EQ(info.ExShootCount, 0);
    EXPECT_EQ(info.TotalShootCount, 2);
    EXPECT_FLOAT_EQ(info.SpDamageDecrease, 0.4f);
    EXPECT_TRUE(events.raised.empty());
}

TEST_F(BulletInfoTest, ExLoadGainStepIsRoundedHalfToEven) {
    BulletInfo info = Make("ExLoad,2.5", {});  // step 2
    info.OnBulletLoad();
    EXPECT_EQ(info.ExShootCount, 2);
    info.OnBulletLoad();
    // The second reload would reach 4 and is cut to 3. Had 2.5 been rounded up to 3, the first
    // reload would already have hit the cap and no event would have been raised.
    EXPECT_EQ(info.ExShootCount, 3);
    EXPECT_EQ(events.raised.size(), 1u);
}

TEST_F(BulletInfoTest, RandomCpOnHitDrawsFromTheRoundedRangeAndZeroAlsoDropsTheBonus) {
    BulletTesting::ScriptedRandom random({0, 1, 2});
    Engine::Random::SetSource(&random);
    BulletInfo info = Make("RndCPOnHit,0,2", {"addExCP,1"});
    // A draw of 0 cancels the addExCP point as well. The draws 1 and 2 keep it and give 2 and 3,
    // and the vital and kill flags of the last call add nothing.
    EXPECT_EQ(info.GetCpAfterShoot(false, false), 0);
    EXPECT_EQ(info.GetCpAfterShoot(false, false), 2);
    EXPECT_EQ(info.GetCpAfterShoot(true, true), 3);
    for (const auto& range : random.ranges) EXPECT_EQ(range, std::make_pair(0, 3)) << "gains 0, 1 or 2";

    // Rounding half to even on both ends: A 0.5 -> 0, B + 1 = 3.5 -> 4.
    BulletTesting::ScriptedRandom halves({1});
    Engine::Random::SetSource(&halves);
    // The one is added before rounding. Rounding 2.5 first would give 2 and an upper bound of 3
    // instead of 4.
    BulletInfo rounded = Make("RndCPOnHit,0.5,2.5", {});
    rounded.GetCpAfterShoot(false, false);
    EXPECT_EQ(halves.ranges.at(0), std::make_pair(0, 4));
}

TEST_F(BulletInfoTest, KillBonusAddsRoundedAOnlyOnAKill) {
    BulletInfo info = Make("AddCPOnKill,2.5", {"addExCP,1"});
    // A hit earns 1 plus the extra 1. The kill then adds 2, since 2.5 rounds to the even
    // neighbour, which makes 4.
    EXPECT_EQ(info.GetCpAfterShoot(false, false), 2);
    EXPECT_EQ(info.GetCpAfterShoot(false, true), 4);
}

// ---- the skill text --------------------------------------------------------------------------------------

struct SkillCase {
    const char* text;
    BulletSp skill;
    // A part that is not a number is skipped and the later ones move up, so "0.5,x,2" leaves two
    // values. An unknown skill name becomes None but still keeps its numbers.
    std::vector<float> values;
    // The value 1 makes each hit a vital one, 0 leaves it to where the bullet lands, and RndKeyHit
    // puts its own number here. BombAtGround is marked with -1, so code that reads this must not
    // assume a range of 0 to 1.
    float hitCrucialChance;
    int totalShootCount;
};

TEST_F(BulletInfoTest, SkillTextNamesTheSkillIgnoringCaseAndKeepsTheNumbersThatParse) {
    const std::vector<SkillCase> cases = {
        {"", BulletSp::None, {}, 0, 1},
        {"exload,1", BulletSp::ExLoad, {1}, 0, 1},
        {"RNDKEYHIT,0.3", BulletSp::RndKeyHit, {0.3f}, 0.3f, 1},
        {"BombAtGround", BulletSp::BombAtGround, {}, -1, 1},
        {"KeyHitNoSight", BulletSp::KeyHitNoSight, {}, 1, 1},
        {"KeyHitHpLost,0.1", BulletSp::KeyHitHpLost, {0.1f}, 1, 1},
        {"Ex1AtkOnAny,0.4", BulletSp::Ex1AtkOnAny, {0.4f}, 0, 2},
        {"GravityScale,0.5,x,2", BulletSp::GravityScale, {0.5f, 2}, 0, 1},
        {"NoSuchSkill,1", BulletSp::None, {1}, 0, 1},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.text);
        BulletInfo info = Make(c.text, {});
        EXPECT_EQ(info.SpSkill, c.skill);
        EXPECT_EQ(info.SpValues, c.values);
        EXPECT_FLOAT_EQ(info.HitCrucialChance, c.hitCrucialChance);
        EXPECT_EQ(info.TotalShootCount, c.totalShootCount);
    }
    // The table above does not cover where the scale skills put their number. Each must change its
    // own scale and leave the other at 1.
    BulletInfo speed = Make("SpdScale,1.2", {});
    EXPECT_FLOAT_EQ(speed.SpeedScale, 1.2f);
    EXPECT_FLOAT_EQ(speed.GravityScale, 1);
    BulletInfo gravity = Make("gravityscale,0.5", {});
    EXPECT_FLOAT_EQ(gravity.GravityScale, 0.5f);
    BulletInfo hpLost = Make("KeyHitHpLost,0.1", {});
    EXPECT_FLOAT_EQ(hpLost.ShootHpLosePercent, 0.1f);
}

TEST_F(BulletInfoTest, ASkillMissingItsNumbersIsReportedAndDropped) {
    // The skill needs both ends of its range. With one number it falls back to None, so the hit
    // below earns the fixed single point instead of a random one.
    BulletInfo info = Make("RndCPOnHit,1", {});
    EXPECT_EQ(info.SpSkill, BulletSp::None);
    EXPECT_TRUE(world.Log().Contains("BulletInfo: BulletConfig 7 skill RndCPOnHit needs 2 numbers in SpSkill; "
                                     "the skill is ignored"));
    EXPECT_EQ(info.GetCpAfterShoot(false, false), 1) << "a plain hit";
}

// ---- the effect grammar ----------------------------------------------------------------------------------

struct EffectCase {
    const char* text;
    // The defaults in this struct are what a bullet without effects has. A row that gives only its
    // text therefore demands that the text change nothing.
    float effectDamageIncrease = 0;
    float criticalFactor = 1.5f;
    float criticalChance = 0;
    int weightLevel = 2;  // the test bullet's configured weight
    // Factors are multipliers that start at 1 and grow by the effect's number, so 0.5 gives 1.5.
    // Shields and chances start at 0 and take the number itself.
    float ultimateFactor = 1;
    float ultimateShield = 0;
    float stockFactor = 1;
    float stockShield = 0;
    float stockCrtChance = 0;
    int exCp = 0;
    bool lowHp = false;
    float lowHpLevel = 0;
    // Both step values are written per percent of health and stored per whole share: 0.01 becomes
    // 1 and 0.005 becomes 0.5.
    float lowHpStep = 0;
    bool execute = false;
    float executeStep = 0;
};

TEST_F(BulletInfoTest, EffectTextsFollowTheKeyOrderAndIgnoreWhatDoesNotParse) {
    // The bonus is read from the last item and the count from the first number, each on its own.
    // In "weightMod,1.5,0.3" the weight stays at 2 because 1.5 is not whole, yet the 0.3 still
    // applies. In "finDmg,3" the same item serves as both, giving 1 + 3 = 4. A space before the
    // key breaks the match, while spaces around a number are accepted.
    const std::vector<EffectCase> cases = {
        {.text = "exDmg,0.2", .effectDamageIncrease = 0.2f},
        {.text = "exDmg,abc"},
        {.text = "exDmg"},
        {.text = "crtDmg,0.5", .criticalFactor = 2.0f},
        {.text = "crtRate,0.25", .criticalChance = 0.25f},
        {.text = "crtDmg,x"},
        {.text = "crt"},
        {.text = "weightMod,-1,0.3", .effectDamageIncrease = 0.3f, .weightLevel = 1},
        {.text = "weightMod,1.5,0.3", .effectDamageIncrease = 0.3f},  // a1 is no whole number
        {.text = "finDmg,3,0.5", .ultimateFactor = 1.5f},
        {.text = "finShld,2,0.25", .ultimateShield = 0.25f},
        {.text = "finAllShld,0,0.4", .ultimateShield = 0.4f},
        {.text = "finDmg,3", .ultimateFactor = 4},  // the last item is a1 itself
        {.text = "stockDmg,4,0.5", .stockFactor = 1.5f},
        {.text = "stockShld,4,0.2", .stockShield = 0.2f},
        {.text = "stockAllCri,0,0.3", .stockCrtChance = 0.3f},
        {.text = "exDmgAtLowHp,0.5,0.01", .lowHp = true, .lowHpLevel = 0.5f, .lowHpStep = 1},
        {.text = "addExCP,2", .exCp = 2},
        {.text = "addExCP,2.5"},
        {.text = "exDmgByEnemyHpLost,0.005", .execute = true, .executeStep = 0.5f},
        {.text = "ExDmg,0.2"},  // keys are case-sensitive
        {.text = "unknownKey,1"},
        {.text = ""},
        {.text = " exDmg,0.2"},
        {.text = "exDmg, 0.2 ", .effectDamageIncrease = 0.2f},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        BulletInfo info = Make("", {c.text});
        EXPECT_FLOAT_EQ(info.EffectDamageIncrease, c.effectDamageIncrease);
        EXPECT_FLOAT_EQ(info.CriticalFactor, c.criticalFactor);
        EXPECT_FLOAT_EQ(info.CriticalChance, c.criticalChance);
        EXPECT_EQ(info.WeightLevel, c.weightLevel);
        // The configured weight is kept apart from the modified one, so recomputing the effects
        // has a fixed value to start from.
        EXPECT_EQ(info.BaseWeightLevel, 2);
        EXPECT_FLOAT_EQ(info.UltimateFactor, c.ultimateFactor);
        EXPECT_FLOAT_EQ(info.UltimateShield, c.ultimateShield);
        EXPECT_FLOAT_EQ(info.StockFactor, c.stockFactor);
        EXPECT_FLOAT_EQ(info.StockShield, c.stockShield);
        EXPECT_FLOAT_EQ(info.StockCrtChance, c.stockCrtChance);
        EXPECT_EQ(info.ExCpOnContinuousHit, c.exCp);
        EXPECT_EQ(info.HasExDmgAtLowHp, c.lowHp);
        EXPECT_FLOAT_EQ(info.ExDmgHpLevel, c.lowHpLevel);
        EXPECT_FLOAT_EQ(info.ExDmgHpStep, c.lowHpStep);
        EXPECT_EQ(info.HasExDmgAtExcute, c.execute);
        EXPECT_FLOAT_EQ(info.ExDmgExcuteStep, c.executeStep);
    }
}

TEST_F(BulletInfoTest, FinisherAndChargeCountsFollowTheirKeys) {
    struct Case {
        const char* text;
        int cp;
        int lostCp;
        bool stock;
    };
    // The charge check compares the CP with a threshold that is 0 unless a charge effect sets one,
    // so it passes for bullets that have no charge at all. At a threshold of 4, CP 3 fails and CP
    // 4 passes.
    const std::vector<Case> cases = {
        {"finShld,2,0.25", 1, 0, true},  // no charge effect: the threshold is 0
        {"finShld,2,0.25", 2, 2, true},
        {"finDmg,x,0.5", 9, 0, true},    // the count did not parse: no finisher
        {"stockDmg,4,0.5", 3, 0, false},
        {"stockDmg,4,0.5", 4, 0, true},
        {"stockAllCri,0,0.3", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" at CP ") + std::to_string(c.cp));
        SetCp(c.cp);
        BulletInfo info = Make("", {c.text});
        EXPECT_EQ(info.GetLostCpInFin(), c.lostCp);
        EXPECT_EQ(info.CheckStock(), c.stock);
        // The preview must announce the same spending that the shot will make.
        EXPECT_EQ(info.PreviewCp().second, c.lostCp);
    }
}

TEST_F(BulletInfoTest, DamageBonusAddsTheLowHealthAndTheExecuteSteps) {
    BulletInfo info = Make("", {"exDmgAtLowHp,0.5,0.01", "exDmgByEnemyHpLost,0.005", "exDmg,0.1"});
    EXPECT_FLOAT_EQ(info.GetCurAtkFactor(0, 1.0f, 1.0f), 0.1f);
    EXPECT_FLOAT_EQ(info.GetCurAtkFactor(0, 0.5f, 1.0f), 0.1f) << "the low-health bonus starts below the level";
    // The low-health part is (0.5 - 0.3) * 1 = 0.2 and the execute part is (1 - 0.6) * 0.5 = 0.2.
    // Together with the flat 0.1 the bonus is 0.5.
    EXPECT_FLOAT_EQ(info.GetCurAtkFactor(0, 0.3f, 0.6f), 0.1f + 0.2f + 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(info.GetCurAtkFactor(99, 0.3f, 0.6f), info.GetCurAtkFactor(0, 0.3f, 0.6f)) << "cp is unused";
}

TEST_F(BulletInfoTest, HandleEffectsDependsOnlyOnTheCurrentEffectList) {
    BulletInfo info = Make("", {"crtDmg,0.5", "weightMod,1,0.1", "finDmg,3,1", "stockShld,2,0.2", "addExCP,1"});
    // Three points meet the finisher's count of 3 and the charge threshold of 2, so the snapshot
    // compares active values rather than zeros.
    SetCp(3);
    auto snapshot = [](BulletInfo& b) {
        return std::vector<float>{b.CriticalFactor, b.CriticalChance, static_cast<float>(b.WeightLevel),
                                  b.EffectDamageIncrease, b.UltimateFactor, b.StockShield,
                                  static_cast<float>(b.ExCpOnContinuousHit), static_cast<float>(b.GetLostCpInFin()),
                                  static_cast<float>(b.CheckStock())};
    };
    const auto once = snapshot(info);
    // If HandleEffects added to what it finds, the critical factor would climb from 2.0 to 3.0 and
    // the weight from 3 to 5 over these two calls.
    info.HandleEffects();
    info.HandleEffects();
    EXPECT_EQ(snapshot(info), once);

    // The reforge screen replaces effects in place and recomputes: nothing of the old list remains.
    const auto ids = AddEffects({"crt,0.2"});
    // EffectIds and Effects are parallel lists and have to be replaced together. HandleEffects
    // must follow, because the derived values still come from the old effects until then.
    info.EffectIds = {ids[0]};
    info.Effects = {*cache->FindEffectConfig(ids[0])};
    info.HandleEffects();
    EXPECT_FLOAT_EQ(info.CriticalFactor, 1.5f);
    EXPECT_FLOAT_EQ(info.CriticalChance, 0.2f);
    EXPECT_EQ(info.WeightLevel, 2);
    EXPECT_EQ(info.GetLostCpInFin(), 0);
    EXPECT_EQ(info.ExCpOnContinuousHit, 0);
}

// ---- records read back from the progress file ------------------------------------------------------------

TEST_F(BulletInfoTest, ASavedRecordDerivesOnFirstUseFromTheTables) {
    // A record read back holds only ids and a level, so the config row must be in the cache before
    // the first read derives the rest.
    cache->BulletConfigs.push_back(Bullet(7, "SpdScale,1.5"));
    const auto ids = AddEffects({"crt,0.1"});
    BulletInfo saved;
    saved.ConfigId = 7;
    saved.Rank = 3;
    saved.EffectIds = {ids[0], 424242};  // the second id has no row: an empty slot

    // This first read triggers the derivation: 0.5 * 9 + 2 * 3 + 10 = 20.5. The plain fields
    // checked below are filled by it and would hold no skill or effect values before.
    EXPECT_FLOAT_EQ(saved.Atk(), 20.5f);
    EXPECT_TRUE(saved.IsInitialized());
    EXPECT_FLOAT_EQ(saved.ExAtk(), 3);
    EXPECT_EQ(saved.SpSkill, BulletSp::SpdScale);
    EXPECT_FLOAT_EQ(saved.CriticalChance, 0.1f);
    ASSERT_EQ(saved.Effects.size(), 2u);
    // The missing effect keeps its place as an empty optional, so the indices of Effects still
    // match those of EffectIds.
    EXPECT_FALSE(saved.Effects[1].has_value());

    saved.Rank = 4;  // a level-up shows at the next read
    // The attack is worked out from the current level at each read: 0.5 * 16 + 2 * 4 + 10 = 26. No
    // new derivation has to be requested.
    EXPECT_FLOAT_EQ(saved.Atk(), 26);
    EXPECT_EQ(saved.CoinCost(), 280);
}

TEST_F(BulletInfoTest, ANewBulletWithoutEffectsTakesTheFiveStartingOnes) {
    BulletInfo fresh(Bullet(7), 1, std::nullopt);
    EXPECT_EQ(fresh.EffectIds, (std::vector<int32_t>{2995, 2996, 2997, 2998, 2999}));
    EXPECT_EQ(fresh.Effects.size(), 5u);
    // An empty list is treated like no list at all.
    BulletInfo empty(Bullet(7), 1, std::vector<int32_t>{});
    EXPECT_EQ(empty.EffectIds.size(), 5u);
}

TEST_F(BulletInfoTest, AMissingRowIsReportedOnceAndRetriedOnceTheTablesHaveIt) {
    BulletInfo saved;
    saved.ConfigId = 99;
    saved.Rank = 2;
    EXPECT_FLOAT_EQ(saved.Atk(), 0);
    EXPECT_EQ(saved.CoinCost(), 0);
    EXPECT_FALSE(saved.IsUsable());
    // Three reads have failed by now, yet there is one log entry. The failure is remembered for
    // reporting only, so the next read looks the row up again and succeeds once it exists.
    EXPECT_EQ(world.Log().Count("BulletInfo: no BulletConfig with Id 99; the bullet cannot be used"), 1);

    cache->BulletConfigs.push_back(Bullet(99));
    EXPECT_FLOAT_EQ(saved.Atk(), 0.5f * 4 + 2 * 2 + 10);
    EXPECT_TRUE(saved.IsUsable());
}

TEST_F(BulletInfoTest, ShortCoefficientListsMakeTheBulletUnusableInsteadOfReadingPastThem) {
    auto row = Bullet(8);
    // The price needs three coefficients. With two it answers 0, while Atk, whose list is
    // complete, still gives 2 + 4 + 10 = 16.
    row.CoinCost = {1, 2};
    BulletInfo info(row, 2, std::nullopt);
    EXPECT_FALSE(info.IsUsable());
    EXPECT_EQ(info.CoinCost(), 0);
    EXPECT_FLOAT_EQ(info.Atk(), 0.5f * 4 + 2 * 2 + 10) << "the lists that are whole still answer";
    EXPECT_TRUE(world.Log().Contains(
        "BulletInfo: BulletConfig 8 needs three numbers in each of Atk, ExAtk and CoinCost; the bullet cannot be used"));
}

}  // namespace
