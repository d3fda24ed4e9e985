// The HP and shield arithmetic of the gauge, its invariants, and the drawn gauge widths.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "game/field/HpBarBehaviour.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::HpBarBehaviour;

// Runs lists of operations on a gauge built from the template and compares the resulting HP,
// shield and last return value with a table. Each operation is wrapped as a named callable, so a
// case can chain several and a failure names the one that broke a bound. A second fixture checks
// how those values become drawn widths, including values outside the range and a zero maximum.
struct Op {
    std::string name;
    std::function<float(HpBarBehaviour&)> run;
};
Op DealDamage(float v) { return {"DealDamage(" + std::to_string(v) + ")", [v](HpBarBehaviour& b) { return b.DealDamage(v); }}; }
Op GainHP(float v) { return {"GainHP", [v](HpBarBehaviour& b) { return b.GainHP(v); }}; }
Op LoseHP(float v) { return {"LoseHP", [v](HpBarBehaviour& b) { return b.LoseHP(v); }}; }
Op LosePercent(float v) { return {"LoseHpByPercent", [v](HpBarBehaviour& b) { return b.LoseHpByPercent(v); }}; }
// The shield operations have no result that the table uses, so their wrappers return the current
// HP to fit the common signature.
Op GainShield(float v) { return {"GainShield", [v](HpBarBehaviour& b) { b.GainShield(v); return b.GetHp(); }}; }
Op GainShieldPercent(float v) {
    return {"GainShieldPercent", [v](HpBarBehaviour& b) { b.GainShieldPercent(v); return b.GetHp(); }};
}
Op ClearShield() { return {"ClearShield", [](HpBarBehaviour& b) { b.ClearShield(); return b.GetHp(); }}; }

// The name becomes part of the GoogleTest test name, so it must be unique and free of spaces and
// punctuation. wantReturn is what the last operation returned, or the initial HP when ops is
// empty.
struct Case {
    const char* name;
    float max, hp, shield;
    std::vector<Op> ops;
    float wantReturn, wantHp, wantShield;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// FieldTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HpBarArithmetic : public FieldTesting::FieldTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HpBarArithmetic, ValuesAfterOperations) {
    const Case& c = GetParam();
    Engine::GameObject* go = Instantiate("Prefab/HpBar");
    ASSERT_NE(go, nullptr);
    auto* bar = go->GetComponent<HpBarBehaviour>();
    ASSERT_NE(bar, nullptr);
    bar->Initialize(c.max, c.hp, c.shield);
    float last = bar->GetHp();
    for (const Op& op : c.ops) {
        last = op.run(*bar);
        // The bounds are checked after every operation, not just at the end, so a later step
        // cannot hide a brief excursion. A NaN would fail here too, since its comparisons are
        // false.
        EXPECT_GE(bar->GetHp(), 0) << op.name;
        EXPECT_LE(bar->GetHp(), bar->GetMax()) << op.name;
        EXPECT_GE(bar->GetShield(), 0) << op.name;
        EXPECT_LE(bar->GetShield(), bar->GetMax()) << op.name;
    }
    EXPECT_FLOAT_EQ(last, c.wantReturn);
    EXPECT_FLOAT_EQ(bar->GetHp(), c.wantHp);
    EXPECT_FLOAT_EQ(bar->GetShield(), c.wantShield);
}

// Worked examples: with 30 shield, hits of 20 and 25 leave 10 shield and then none, and the
// remaining 15 takes HP from 100 to 85. Percentages are of the maximum, not of current HP: 25% of
// 100 takes 80 to 55. A percent cost stops at 1 HP, so 30 less 50 gives 1, while DealDamage and
// LoseHP can reach 0. Two shield gains of 80% of 200 would make 320 and are capped at 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, HpBarArithmetic,
    ::testing::Values(
        Case{"ShieldAbsorbsThenHpTakesTheRest", 100, 100, 30, {DealDamage(20)}, 100, 100, 10},
        Case{"ShieldBreaksAndHpTakesTheRest", 100, 100, 30, {DealDamage(20), DealDamage(25)}, 85, 85, 0},
        Case{"HitExactlyTheShieldLeavesHp", 100, 60, 30, {DealDamage(30)}, 60, 60, 0},
        Case{"HpNeverBelowZero", 100, 40, 0, {DealDamage(1000)}, 0, 0, 0},
        Case{"HitToExactlyZero", 100, 40, 0, {DealDamage(40)}, 0, 0, 0},
        Case{"ZeroAndNegativeDamageChangeNothing", 100, 40, 10, {DealDamage(0), DealDamage(-50)}, 40, 40, 10},
        Case{"NanDamageChangesNothing", 100, 40, 10, {DealDamage(std::numeric_limits<float>::quiet_NaN())}, 40, 40, 10},
        Case{"GainCappedAtMax", 100, 90, 0, {GainHP(50)}, 100, 100, 0},
        Case{"NegativeGainNeverBelowZero", 100, 10, 0, {GainHP(-50)}, 0, 0, 0},
        Case{"LoseNeverBelowZero", 100, 10, 0, {LoseHP(30)}, 0, 0, 0},
        Case{"NegativeLoseCappedAtMax", 100, 90, 0, {LoseHP(-30)}, 100, 100, 0},
        Case{"PercentCostLeavesOne", 100, 30, 0, {LosePercent(0.5f)}, 1, 1, 0},
        Case{"PercentCost", 100, 80, 0, {LosePercent(0.25f)}, 55, 55, 0},
        Case{"ShieldCappedAtMax", 100, 50, 90, {GainShield(40)}, 50, 50, 100},
        Case{"ShieldPercentOfMax", 200, 50, 0, {GainShieldPercent(0.3f)}, 50, 50, 60},
        Case{"ShieldPercentCapped", 200, 50, 0, {GainShieldPercent(0.8f), GainShieldPercent(0.8f)}, 50, 50, 200},
        Case{"NegativeShieldNeverBelowZero", 100, 50, 10, {GainShield(-40)}, 50, 50, 0},
        Case{"ClearShield", 100, 50, 40, {ClearShield(), DealDamage(10)}, 40, 40, 0},
        Case{"InitialiseClampsIntoRange", 100, 150, 120, {}, 100, 100, 100},
        Case{"InitialiseClampsNegatives", 100, -5, -5, {}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

class HpBarGauge : public FieldTesting::FieldTest {};

TEST_F(HpBarGauge, FillWidthFollowsTheValueAndKeepsItsHeight) {
    Engine::GameObject* go = Instantiate("Prefab/HpBar");
    ASSERT_NE(go, nullptr);
    auto* bar = go->GetComponent<HpBarBehaviour>();
    // These are references into the bar, so the later checks see each change without fetching the
    // sprites again.
    const Korvane::CustomSprite& hp = bar->HpSprite();
    const Korvane::CustomSprite& shield = bar->ShieldSprite();
    ASSERT_TRUE(hp.Sprite && shield.Sprite);
    EXPECT_NEAR(hp.InitialLength, 1.18f, 1e-5);
    EXPECT_NEAR(hp.InitialHeight, 0.12f, 1e-5);

    // HP is 50 of 200, a quarter of the 1.18 length, about 0.295. The shield is measured against
    // the same maximum: 100 of 200 gives half, 0.59.
    bar->Initialize(200, 50, 100);
    EXPECT_NEAR(hp.Sprite->GetSize().x, 1.18f * 0.25f, 1e-5);
    EXPECT_NEAR(hp.Sprite->GetSize().y, 0.12f, 1e-5);
    EXPECT_NEAR(shield.Sprite->GetSize().x, 1.18f * 0.5f, 1e-5);

    // The damage equals the shield exactly, so HP and its width must stay as they were.
    bar->DealDamage(100);  // the shield is gone: its gauge draws nothing, rather than its native size
    EXPECT_FALSE(shield.Sprite->Enabled());
    EXPECT_NEAR(hp.Sprite->GetSize().x, 1.18f * 0.25f, 1e-5);

    // 500 of 200 would be two and a half lengths; the drawn ratio is held at one. A negative value
    // hides the sprite, as zero does.
    bar->SetHp(500);  // unchecked, but the gauge never draws past its length
    EXPECT_NEAR(hp.Sprite->GetSize().x, 1.18f, 1e-5);
    bar->SetHp(-10);
    EXPECT_FALSE(hp.Sprite->Enabled());

    bar->Initialize(0, 0, 0);  // no maximum: an empty gauge, not a division by zero
    EXPECT_FALSE(hp.Sprite->Enabled());
}

}  // namespace
