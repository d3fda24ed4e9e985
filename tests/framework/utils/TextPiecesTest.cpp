// The one splitting and number reading that data texts, table cells and the command line share.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/utils/LIBStringUtil.h"

namespace {

// Copies the views into owned strings so they compare directly with the expected lists. The viewed
// text must still be alive during the call, which holds here because the tests split string
// literals.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TEST(TextPieces, SplitKeepsOrDropsEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<std::string> kept, dropped;
    };
    const Case cases[] = {
        {"a,b", {"a", "b"}, {"a", "b"}},
        {"a,,b", {"a", "", "b"}, {"a", "b"}},
        {",a,", {"", "a", ""}, {"a"}},
        {"", {""}, {}},
        {",", {"", ""}, {}},
        {"one", {"one"}, {"one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Keeping empties gives one piece more than there are separators: "a,,b" has two commas
        // and gives three pieces, and "" has none and gives one empty piece.
        EXPECT_EQ(Strings(LIBStringUtil::SplitKeepEmpty(c.text, ',')), c.kept);
        // The dropping variant takes its separator as text, not as a single character. With
        // nothing left after dropping, as for ",", the list is empty.
        EXPECT_EQ(Strings(LIBStringUtil::SplitDropEmpty(c.text, ",")), c.dropped);
    }
    // A separator of several characters, as the stream files' "LineEnd".
    EXPECT_EQ(Strings(LIBStringUtil::SplitDropEmpty("aLineEndLineEndbLineEnd", "LineEnd")),
              (std::vector<std::string>{"a", "b"}));
    // An empty separator splits nothing: the whole text comes back as one piece.
    EXPECT_EQ(Strings(LIBStringUtil::SplitDropEmpty("abc", "")), (std::vector<std::string>{"abc"}));
    // Only the outer white space goes; the space between the letters stays.
    EXPECT_EQ(LIBStringUtil::Trim(" \t a b \r\n"), "a b");
}

TEST(TextPieces, NumbersParseWholeOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<int32_t> i32;
        std::optional<double> real;
    };
    const Case cases[] = {
        {"12", 12, 12.0},
        {" -7\t", -7, -7.0},
        {"+3", 3, 3.0},
        {"+.5", std::nullopt, 0.5},
        {"2.5", std::nullopt, 2.5},
        {"3.0", std::nullopt, 3.0},  // not a whole number's text
        {"1e3", std::nullopt, 1000.0},
        {"12px", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, 2147483648.0},  // past 32 bits
        {"1,5", std::nullopt, std::nullopt},         // "." is the only decimal point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Optionals are compared whole, so this checks both whether the text was accepted and
        // which number it gave.
        EXPECT_EQ(LIBStringUtil::ParseInt32(c.text), c.i32);
        EXPECT_EQ(LIBStringUtil::ParseDouble(c.text), c.real);
        const auto f = LIBStringUtil::ParseFloat(c.text);
        // In this table ParseFloat must accept just the texts that ParseDouble accepts. The stop
        // on a mismatch protects the dereference of the expected value below.
        ASSERT_EQ(f.has_value(), c.real.has_value());
        if (f) {
            EXPECT_FLOAT_EQ(*f, static_cast<float>(*c.real));
        }
    }
    // One past the largest 32-bit value, which the table above expects ParseInt32 to refuse.
    EXPECT_EQ(LIBStringUtil::ParseInt64("2147483648"), 2147483648LL);
    EXPECT_EQ(LIBStringUtil::ParseFloat("1e99"), std::nullopt);  // beyond a float
    // The same text fits a double, so the range is judged by the type asked for.
    EXPECT_EQ(LIBStringUtil::ParseDouble("1e99"), 1e99);
}

}  // namespace
