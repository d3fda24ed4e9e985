// The number and rounding rules under the skill and effect texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/bullets/BulletSp.h"
#include "game/bullets/EffectText.h"

namespace {

using namespace Korvane;

// Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -1.5 and -2.5 both give -2.
TEST(EffectTextTest, RoundsHalfToEven) {
    const std::vector<std::pair<float, int>> cases = {
        {2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {7, 7}};
    for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(EffectTextTest, NumbersParseWholeOrNotAtAll) {
    EXPECT_EQ(ParseEffectFloat("0.25"), 0.25f);
    EXPECT_EQ(ParseEffectFloat(" -1.5 "), -1.5f);
    EXPECT_EQ(ParseEffectFloat("+2"), 2.0f);
    EXPECT_EQ(ParseEffectFloat("1e-2"), 0.01f);
    // One stray trailing character rejects the whole text; the leading 0.5 is not salvaged.
    EXPECT_EQ(ParseEffectFloat("0.5x"), std::nullopt);
    EXPECT_EQ(ParseEffectFloat(""), std::nullopt);
    EXPECT_EQ(ParseEffectFloat("All"), std::nullopt);
    EXPECT_EQ(ParseEffectInt("3"), 3);
    EXPECT_EQ(ParseEffectInt(" -2"), -2);
    EXPECT_EQ(ParseEffectInt("3.0"), std::nullopt);
    // Beyond the 32-bit range the result is nullopt, not a wrapped or clamped number.
    EXPECT_EQ(ParseEffectInt("99999999999"), std::nullopt);
    // Empty fields keep their place, so later fields do not shift, and empty text still yields one
    // empty field.
    EXPECT_EQ(SplitEffectText("a,,b"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_EQ(SplitEffectText(""), (std::vector<std::string_view>{""}));
}

TEST(EffectTextTest, SkillNamesMatchIgnoringCaseAndRoundTrip) {
    // The bound is fixed: a skill numbered above 15 is not covered until it is raised.
    for (int v = 0; v <= 15; ++v) {
        const auto sp = static_cast<BulletSp>(v);
        std::string upper(BulletSpName(sp));
        // toupper is undefined for negative char values, hence the unsigned char cast.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(ParseBulletSp(upper), sp) << upper;
    }
    EXPECT_EQ(ParseBulletSp("exLOAD"), BulletSp::ExLoad);
    EXPECT_EQ(ParseBulletSp("ExLoads"), std::nullopt);
    EXPECT_EQ(ParseBulletSp("9"), std::nullopt) << "skills are named, not numbered";
    // A value without a name falls back to "None" rather than failing.
    EXPECT_EQ(BulletSpName(static_cast<BulletSp>(42)), "None");
}

}  // namespace
