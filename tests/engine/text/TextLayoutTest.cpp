// Text metrics with the shipped CJK font: preferred sizes, letter spacing, wrapping, alignment, rich-text
// colour tags, one quad per character, and link hit tests.
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::LayoutText;
using Engine::MeasureText;
using Engine::TextSettings;

class TextLayoutTest : public Testing::UiTest {
protected:
    TextSettings settings;
    // The expected widths below are worked out for 32 px type. Tests may change the settings
    // freely, as each test has its own copy.
    TextLayoutTest() { settings.fontSize = 32; }
};

TEST_F(TextLayoutTest, PreferredWidthGrowsWithTheTextAndWithLetterSpacing) {
    const float one = MeasureText("Mirelo", settings, 0).x;
    const float two = MeasureText("MireloMirelo", settings, 0).x;
    EXPECT_GT(one, 40);
    // A width limit of 0 does not wrap: the doubled word comes out twice as wide instead of
    // folding.
    EXPECT_NEAR(two, 2 * one, 2.0f);
    // 50 hundredths of an em at 32 px: 16 px more between each two of the six characters.
    settings.characterSpacing = 50;
    // Six letters have five gaps, so 80 px are added. The tolerance of 2 px would not let a sixth
    // gap after the last letter pass.
    EXPECT_NEAR(MeasureText("Mirelo", settings, 0).x, one + 5 * 16, 2.0f);
    // A CJK glyph is about an em wide.
    settings.characterSpacing = 0;
    EXPECT_NEAR(MeasureText("画廊", settings, 0).x, 64, 4.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesForLatinAndBetweenAnyTwoIdeographs) {
    const float lineHeight = MeasureText("A", settings, 0).y;
    const Engine::Rect narrow{0, 0, 150, 400};
    const Engine::TextMesh latin = LayoutText("alpha beta gamma delta", settings, narrow);
    ASSERT_GE(latin.lines.size(), 2u);
    // The half pixel above the 150 px limit leaves room for rounding.
    for (const auto& line : latin.lines) EXPECT_LE(line.width, 150.5f);
    // No word is cut: each line starts with the first letter of a word.
    for (const auto& line : latin.lines) {
        // A line refers to its characters by index into the mesh's glyph list. The four words
        // begin with four different letters, which are the ones accepted here.
        const char32_t first = latin.glyphs[size_t(line.firstGlyph)].character;
        EXPECT_TRUE(first == U'a' || first == U'b' || first == U'g' || first == U'd') << char(first);
    }
    const Engine::TextMesh cjk = LayoutText("一二三四五六七八九十", settings, {0, 0, 100, 400});
    // Three ideographs take 96 of the 100 px and a fourth would need 128, so ten of them break
    // into 3, 3, 3 and 1.
    EXPECT_EQ(cjk.lines.size(), 4u);  // three ideographs of ~32 px fit in 100
    // Measuring with a width limit must break lines just as the layout does, or the heights would
    // differ.
    EXPECT_NEAR(MeasureText("一二三四五六七八九十", settings, 100).y, cjk.size.y, 1.0f);
    EXPECT_GT(MeasureText("一二三四五六七八九十", settings, 100).y, 3 * lineHeight);
    // With wrapping off the same text stays on one line, however far it runs past the 150 px
    // rectangle.
    settings.wrap = false;
    EXPECT_EQ(LayoutText("alpha beta gamma delta", settings, narrow).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    // The rectangle is centred on the origin, from -200 to 200 across and -100 to 100 upwards, so
    // the middle of a centred line lies at y = 0.
    const Engine::Rect rect{-200, -100, 400, 200};
    struct Case {
        Engine::TextAnchor anchor;
        float expectedLeft;  // of the line, relative to where a left-aligned line starts
        // When neither flag is set, the line is expected in the vertical middle.
        bool top, bottom;
    };
    const float width = MeasureText("Hello", settings, 0).x;
    // The expected left edge is the share of the spare width that goes before the line. A text 80
    // px wide leaves 320: none of it for left, 160 for centre, all 320 for right.
    for (Case c : {Case{Engine::TextAnchor::UpperLeft, 0, true, false},
                   Case{Engine::TextAnchor::MiddleCenter, (400 - width) / 2, false, false},
                   Case{Engine::TextAnchor::LowerRight, 400 - width, false, true}}) {
        settings.alignment = c.anchor;
        const Engine::TextMesh mesh = LayoutText("Hello", settings, rect);
        ASSERT_EQ(mesh.lines.size(), 1u);
        EXPECT_NEAR(mesh.lines[0].left, rect.x + c.expectedLeft, 1.5f) << int(c.anchor);
        if (c.top) {
            // The y axis points up, so the upper edge of the rectangle is yMax.
            EXPECT_NEAR(mesh.lines[0].top, rect.yMax(), 0.01f);
        } else if (c.bottom) {
            EXPECT_NEAR(mesh.lines[0].bottom, rect.yMin(), 0.01f);
        } else {
            EXPECT_NEAR((mesh.lines[0].top + mesh.lines[0].bottom) / 2, 0, 0.6f);
        }
    }
}

TEST_F(TextLayoutTest, ColourTagsColourTheirCharactersAndDisappearFromTheText) {
    const Engine::TextMesh mesh = LayoutText("a<color=#FF0000>红b</color>c<color=#00ff0080>d</color><b>e</b><x>", settings, {0, 0, 600, 100});
    std::u32string visible;
    for (const auto& g : mesh.glyphs) visible.push_back(g.character);
    EXPECT_EQ(visible, U"a红bcde<x>");  // unknown tags stay as written
    EXPECT_FALSE(mesh.glyphs[0].hasColor);
    EXPECT_TRUE(mesh.glyphs[1].hasColor);
    // Tags take no place in the glyph list, so index 1 is the first character inside the red tag
    // and index 4 is the d.
    EXPECT_EQ(mesh.glyphs[1].color, Engine::Color::Red());
    EXPECT_EQ(mesh.glyphs[2].color, Engine::Color::Red());
    EXPECT_FALSE(mesh.glyphs[3].hasColor);
    // Eight hex digits carry an alpha in the last two: 80 is 128 of 255. The six-digit red above
    // comes out opaque.
    EXPECT_NEAR(mesh.glyphs[4].color.a, 128 / 255.0f, 1e-4f);
    settings.richText = false;
    // With rich text off the tags are plain characters: 15 for the opening tag, 1 for the x and 8
    // for the closing tag.
    EXPECT_EQ(LayoutText("<color=#FF0000>x</color>", settings, {0, 0, 600, 100}).glyphs.size(), 24u);
}

TEST_F(TextLayoutTest, EveryCharacterHasAQuadLineFeedsAndSpacesIncluded) {
    const Engine::TextMesh mesh = LayoutText("ab c\nde", settings, {0, 0, 600, 200});
    ASSERT_EQ(mesh.glyphs.size(), 7u);
    EXPECT_EQ(mesh.lines.size(), 2u);
    // Characters that draw nothing still keep their glyph entry, so a glyph's index is its
    // position in the visible text.
    EXPECT_FALSE(mesh.glyphs[2].visible);  // space
    EXPECT_FALSE(mesh.glyphs[4].visible);  // line feed
    EXPECT_EQ(mesh.glyphs[5].line, 1);
    // Quads run left to right and the second line sits below the first.
    EXPECT_LT(mesh.glyphs[0].corners[1].x, mesh.glyphs[1].corners[1].x);
    // A smaller y is further down.
    EXPECT_LT(mesh.glyphs[5].corners[0].y, mesh.glyphs[0].corners[3].y);
}

TEST_F(TextLayoutTest, LinksAreFoundByPointOnTheirCharactersOnly) {
    settings.alignment = Engine::TextAnchor::MiddleLeft;
    const Engine::TextMesh mesh = LayoutText("Read <link=\"site\">官网 site</link> now", settings, {0, 0, 600, 100});
    ASSERT_EQ(mesh.links.size(), 1u);
    EXPECT_EQ(mesh.links[0].id, "site");
    EXPECT_EQ(mesh.links[0].text, "官网 site");
    const auto& first = mesh.glyphs[size_t(mesh.links[0].firstGlyph)];
    // The text is centred vertically in a rectangle 100 high, so y = 50 runs through the line.
    const Engine::Vector2 inside{(first.corners[0].x + first.corners[1].x) / 2, 50};
    EXPECT_EQ(mesh.FindLinkAt(inside), 0);
    // One pixel inside the right edge of the R is still well before the link.
    EXPECT_EQ(mesh.FindLinkAt({mesh.glyphs[0].corners[1].x - 1, 50}), -1);  // on "R"
    EXPECT_EQ(mesh.FindLinkAt({inside.x, 95}), -1);                          // above the line
}

TEST_F(TextLayoutTest, TextWidgetHitTestsLinksInScreenPixelsThroughTheCanvasScale) {
    // Half size makes a slip between design units and screen pixels show up, which at a scale of 1
    // would go unnoticed.
    Engine::Screen::SetSize(360, 640);  // half the design: the canvas scale is 0.5
    W().Step();
    auto* rt = AddRect("Label", 100, 200, 400, 80);
    auto* label = rt->GetGameObject()->AddComponent<Engine::Text>();
    label->SetFontSize(40);
    label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The ids stand without quotes here, and are read just like the quoted one in the test above.
    label->SetText("<link=a>AAAA</link>    <link=b>BBBB</link>");
    W().Step();
    const Engine::TextMesh& mesh = label->GetMesh();
    ASSERT_EQ(mesh.links.size(), 2u);
    const auto& b = mesh.glyphs[size_t(mesh.links[1].firstGlyph + 1)];
    // Glyph corners are in the label's own space. TransformPoint takes them through the canvas
    // scale to the screen pixels that FindIntersectingLink expects.
    const Engine::Vector3 local{(b.corners[0].x + b.corners[1].x) / 2, rt->GetRect().Center().y, 0};
    const Engine::Vector2 screen = rt->TransformPoint(local);
    // The label starts 200 units below the top and is 80 high, so its middle is 240 down: (1280 -
    // 240) / 2 = 520 pixels from the bottom.
    EXPECT_NEAR(screen.y, (1280 - 240) * 0.5f, 0.5f);  // the label's middle, in half-size screen pixels
    EXPECT_EQ(label->FindIntersectingLink(screen), 1);
    EXPECT_EQ(label->GetLinkInfo(1)->id, "b");
    // The label reaches only 20 screen pixels above its middle (40 units at half scale), so 40
    // pixels up is outside it.
    EXPECT_EQ(label->FindIntersectingLink({screen.x, screen.y + 40}), -1);
}

// A mesh effect moving every character right by its index, as the letter-spacing component does.
class Spread : public Engine::Component, public Engine::ITextMeshModifier {
public:
    void ModifyMesh(Engine::TextMesh& mesh) override {
        // All corners of a glyph shift by the same amount, so the quad keeps its shape: glyph 0
        // stays and glyph 2 moves by 20.
        for (size_t i = 0; i < mesh.glyphs.size(); ++i)
            for (auto& c : mesh.glyphs[i].corners) c.x += 10.0f * float(i);
    }
};

TEST_F(TextLayoutTest, MeshModifiersMoveTheQuadsEachTimeTheMeshIsRebuilt) {
    auto* label = AddRect("Label", 0, 0, 600, 80)->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText("abc");
    const float before = label->GetMesh().glyphs[2].corners[0].x;
    label->GetGameObject()->AddComponent<Spread>();
    W().Step();
    // No frame runs between this call and GetMesh, so the rebuilt mesh has to be there without
    // one.
    label->SetVerticesDirty();
    EXPECT_NEAR(label->GetMesh().glyphs[2].corners[0].x, before + 20, 0.01f);
    label->SetText("abcd");
    // The new text is laid out afresh before the modifier runs. If it worked on the already moved
    // quads, the shift would add up to 40.
    EXPECT_NEAR(label->GetMesh().glyphs[2].corners[0].x, before + 20, 0.01f);
}

TEST(Utf8, DecodesEncodesAndReplacesBrokenSequences) {
    // The sample has one character of each UTF-8 length, from one byte to four.
    EXPECT_EQ(Engine::DecodeUtf8("a\xC3\xA9\xE7\x94\xBB\xF0\x9F\x98\x80"), U"a\u00E9\u753B\U0001F600");
    EXPECT_EQ(Engine::EncodeUtf8(U"a\u00E9\u753B\U0001F600"), "a\xC3\xA9\xE7\x94\xBB\xF0\x9F\x98\x80");
    // The byte E7 announces three bytes but only two are there. Each of the two becomes a
    // replacement character of its own.
    EXPECT_EQ(Engine::DecodeUtf8("x\xE7\x94"), U"x\uFFFD\uFFFD");
}

}  // namespace
