// The root-tag reader behind every vector sprite's size and pivot: units, the viewBox fallback, quoting and
// the tags it must refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/SvgHeader.h"

namespace {

using Engine::SvgHeader;

// Runs SvgHeader::Parse over a table of root tags and compares the size and the optional pivot
// with the expected values. Each row is one HeaderCase, which the parameterised test receives
// through GetParam and which names its own test. The expected numbers count only where their flag
// is set: width and height when valid, the pivot when hasPivot. A separate test covers the length
// parser on its own.
struct HeaderCase {
    const char* name;
    const char* bytes;
    bool valid;
    float width, height;
    bool hasPivot;
    float pivotX, pivotY;
};
// GoogleTest finds this by argument lookup and prints the case name in failures in place of the
// struct's raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class SvgHeaderCases : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SvgHeaderCases, ReadsSizeAndPivot) {
    const HeaderCase& c = GetParam();
    const auto header = SvgHeader::Parse(c.bytes);
    // Both this and the pivot check below are assertions that stop the test, since the lines after
    // them dereference the optionals.
    ASSERT_EQ(header.has_value(), c.valid);
    if (!c.valid) return;
    EXPECT_FLOAT_EQ(header->size.x, c.width);
    EXPECT_FLOAT_EQ(header->size.y, c.height);
    ASSERT_EQ(header->pivot.has_value(), c.hasPivot);
    if (c.hasPivot) {
        EXPECT_FLOAT_EQ(header->pivot->x, c.pivotX);
        EXPECT_FLOAT_EQ(header->pivot->y, c.pivotY);
    }
}

// Absolute units convert at 96 pixels to the inch: 72pt, 25.4mm, 2.54cm and 6pc are each one inch
// and so give 96. If either side is unusable, both come from the viewBox: OneSideMissing expects
// 30 x 40, not 50 x 40, and takes the third and fourth numbers, skipping the origin at -10,-10. In
// NumbersNeedASeparator, 10-5 does not count as two numbers, which leaves the viewBox one short.
// TagCutShort is still valid, as its attributes are complete without the closing bracket. A pivot
// may lie outside 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Headers, SvgHeaderCases,
    ::testing::Values(
        // What the art pipeline writes: an XML prolog, namespaces, size, viewBox and pivot.
        HeaderCase{"Shipped", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" "
                              "height=\"128\" viewBox=\"0 0 160 128\" data-pivot=\"0.5 0\"><rect/></svg>",
                   true, 160, 128, true, 0.5f, 0},
        HeaderCase{"PixelsAndSpaces", "<svg width = ' 120.5px ' height=\"80 px\">", true, 120.5f, 80, false, 0, 0},
        HeaderCase{"Inches", "<svg width=\"1in\" height=\"0.5in\">", true, 96, 48, false, 0, 0},
        HeaderCase{"Points", "<svg width=\"72pt\" height=\"36pt\">", true, 96, 48, false, 0, 0},
        HeaderCase{"Millimetres", "<svg width=\"25.4mm\" height=\"2.54cm\">", true, 96, 96, false, 0, 0},
        HeaderCase{"Picas", "<svg width=\"6pc\" height=\"3pc\">", true, 96, 48, false, 0, 0},
        // Relative or missing lengths have no size of their own: the viewBox gives it.
        HeaderCase{"PercentFallsBackToViewBox", "<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 64 32\">", true,
                   64, 32, false, 0, 0},
        HeaderCase{"OneSideMissing", "<svg width=\"50\" viewBox=\"-10,-10, 30,40\">", true, 30, 40, false, 0, 0},
        HeaderCase{"EmFallsBack", "<svg width=\"2em\" height=\"10\" viewBox=\"0 0 7 9\">", true, 7, 9, false, 0, 0},
        HeaderCase{"NegativeWidthFallsBack", "<svg width=\"-5\" height=\"10\" viewBox=\"0 0 7 9\">", true, 7, 9,
                   false, 0, 0},
        // Other attributes whose names end in width/height are not the root's size.
        HeaderCase{"StrokeWidthIsNotWidth", "<svg stroke-width=\"3\" data-height=\"9\" viewBox=\"0 0 20 10\">", true,
                   20, 10, false, 0, 0},
        HeaderCase{"SingleQuotes", "<svg data-note='a' width='12' height='8' data-pivot='0.25,1'>",
                   true, 12, 8, true, 0.25f, 1},
        HeaderCase{"PivotWithComma", "<svg width=\"10\" height=\"10\" data-pivot=\" -0.5 , 1.5 \">", true, 10, 10,
                   true, -0.5f, 1.5f},
        HeaderCase{"BrokenPivotIsIgnored", "<svg width=\"10\" height=\"10\" data-pivot=\"0.5\">", true, 10, 10, false,
                   0, 0},
        HeaderCase{"NotTheRootElement", "<svgx width=\"1\" height=\"1\"/><svg width=\"4\" height=\"6\">", true, 4, 6,
                   false, 0, 0},
        HeaderCase{"TagCutShort", "<svg width=\"30\" height=\"20\"", true, 30, 20, false, 0, 0},
        // Nothing to size the sprite by.
        HeaderCase{"NoSvg", "<html width=\"10\" height=\"10\">", false, 0, 0, false, 0, 0},
        HeaderCase{"NoSize", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", false, 0, 0, false, 0, 0},
        HeaderCase{"ZeroViewBox", "<svg viewBox=\"0 0 0 10\">", false, 0, 0, false, 0, 0},
        HeaderCase{"ShortViewBox", "<svg viewBox=\"0 0 10\">", false, 0, 0, false, 0, 0},
        HeaderCase{"NumbersNeedASeparator", "<svg viewBox=\"0 0 10-5\">", false, 0, 0, false, 0, 0},
        HeaderCase{"Garbage", "<svg width=\"wide\" height=\"tall\">", false, 0, 0, false, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SvgLength, RefusesWhatIsNotAnAbsoluteLength) {
    EXPECT_FLOAT_EQ(SvgHeader::LengthInPixels("+12"), 12);
    // Zero is the answer for "no usable length", so a real zero and a negative number give the
    // same result as text. A leading number does not save an unknown unit: "12 parsecs" gives 0,
    // not 12.
    for (const char* bad : {"", "  ", "px", "12 parsecs", "12%", "1e", "nan", "-3", "0"})
        EXPECT_EQ(SvgHeader::LengthInPixels(bad), 0) << '"' << bad << '"';
}

}  // namespace
