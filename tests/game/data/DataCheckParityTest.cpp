// The data check reads colliders, effects and skills with the readers the battle uses: what the game would
// leave out (or could only use by overflowing) the check refuses, and the game plays such content with
// finite numbers and in-range prices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/bullets/BulletInfo.h"
#include "game/data/DataCheck.h"
#include "game/utility/ColliderUtility.h"
#include "tests/game/bullets/BulletFixtures.h"

namespace {

using Korvane::BulletInfo;
using Korvane::Config::DataCheck;

class DataCheckParityTest : public BulletTesting::BulletWorldTest {
protected:
    BulletInfo WithEffect(const std::string& effect) { return BulletInfo(BulletTesting::Bullet(7), 1, AddEffects({effect})); }

    // Everything an effect can change, as the battle reads it.
    static std::vector<float> Observed(const BulletInfo& b) {
        return {b.GetCurAtkFactor(0, 0, 0), b.CriticalFactor, b.CriticalChance,
                static_cast<float>(b.WeightLevel), static_cast<float>(b.ExCpOnContinuousHit),
                b.UltimateFactor, b.UltimateShield, b.StockFactor, b.StockShield, b.StockCrtChance,
                static_cast<float>(b.GetLostCpInFin())};
    }
};

TEST_F(DataCheckParityTest, AColliderTheCheckRefusesIsOneTheGameDoesNotBuild) {
    const struct {
        const char* text;
        bool sound;
    } cases[] = {
        {"box,0,0,10,10", true},
        {" cir , 0 , 5 , 12 \n", true},  // blanks, a line feed among them, around items are read past
        {"cap,0,0,1e-3,4", true},
        {"box,0,0,10,1\n0", false},      // a line break inside a number
        {"box\n,0\n0,10,10", false},
        {"box,0,0,0,10", false},         // flat: Box2D gets a shape with no area
        {"cap,0,0,10,-4", false},
        {"cir,0,0,0", false},
        {"box,0,0,1e39,10", false},      // past the float range
        {"cir,-1e39,0,5", false},
        {"cir,0,0,inf", false},
        {"cir,0,0,nan", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(DataCheck::IsValidCollider(c.text, why), c.sound) << why;
        EXPECT_EQ(why.empty(), c.sound) << "a refusal says why";
        Engine::GameObject* go = W().CreateGameObject("Area");
        EXPECT_EQ(Korvane::ColliderUtility::GenerateCollider(go, c.text, false) != nullptr, c.sound);
    }
}

TEST_F(DataCheckParityTest, AnEffectTheCheckRefusesChangesNothingInBattleAndNothingBecomesInfinite) {
    const std::vector<float> plain = Observed(WithEffect(""));
    const struct {
        const char* text;
        bool sound;
    } cases[] = {
        {"exDmgAtLowHp,0.5,0.01", true},
        {"exDmgByEnemyHpLost,0.003", true},
        {"crtDmg,1000000", true},           // at the limit
        {"finDmg,3,1", true},
        {"stockCri,4,0.2", true},
        {"exDmgAtLowHp,0.5,1e38", false},   // the step times 100 was an infinite attack factor
        {"exDmgByEnemyHpLost,1e38", false},
        {"exDmg,1e39", false},              // past the float range: the game drops it, the check let it pass
        {"crtDmg,3e38", false},
        {"finDmg,3,-2e6", false},
        {"addExCP,2147483647", false},      // a CP bonus that overflows the CP sum
        {"weightMod,-2147483648,0", false},
        {"stockDmg,5,2e6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(DataCheck::IsValidEffect(c.text, why), c.sound) << why;
        const std::vector<float> seen = Observed(WithEffect(c.text));
        for (float v : seen) EXPECT_TRUE(std::isfinite(v));
        if (c.sound) EXPECT_NE(seen, plain) << "a sound effect does something (the case shows a reader at work)";
        else EXPECT_EQ(seen, plain) << "the battle leaves out a number the check refuses";
    }
}

TEST_F(DataCheckParityTest, ASkillTheCheckAcceptsIsOneTheBulletKeepsWithAllItsNumbers) {
    const struct {
        const char* text;
        bool sound;
    } cases[] = {
        {"RndCPOnHit,1,3", true},
        {"addcponkill,2", true},             // names ignore letter case in the game, so in the check too
        {"AddCPOnKill,1e30", false},         // rounded to an int in battle: undefined past the int range
        {"SpdScale,1e39", false},
        {"Teleport,1", false},
        {"RndCPOnHit,1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(DataCheck::IsValidSkill(c.text, why), c.sound) << why;
        BulletInfo info(BulletTesting::Bullet(7, c.text), 1, std::nullopt);
        const bool kept = info.SpSkill != Korvane::BulletSp::None &&
                          info.SpValues.size() == static_cast<size_t>(Korvane::BulletSpValueCount(info.SpSkill));
        EXPECT_EQ(kept, c.sound);
    }
}

TEST_F(DataCheckParityTest, APriceCoefficientPastTheIntRangeCapsThePriceInsteadOfWrapping) {
    const struct {
        std::vector<float> coefficients;
        int rank;
        int32_t price;
    } cases[] = {
        {{10.9f, 5, 100}, 4, 280},                                   // the table's curve: 100 + 5*4 + 10*16
        {{3e9f, 0, 0}, 1, std::numeric_limits<int32_t>::max()},      // truncating 3e9 to int was undefined
        {{-3e9f, 0, 0}, 1, std::numeric_limits<int32_t>::min()},
        {{2e9f, 2e9f, 2e9f}, 30, std::numeric_limits<int32_t>::max()},  // each fits, the sum does not
    };
    for (const auto& c : cases) {
        Korvane::Config::BulletConfig row = BulletTesting::Bullet(7);
        row.CoinCost = c.coefficients;
        BulletInfo info(row, c.rank, std::nullopt);
        EXPECT_EQ(info.CoinCost(), c.price) << c.coefficients[0] << " at rank " << c.rank;
    }
}

}  // namespace
