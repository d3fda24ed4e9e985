/*
 * Places characters in two steps: Break gives each parsed character a line and a pen position
 * counted from that line's start, then LayoutText moves the lines into the rectangle and turns pen
 * positions into corners. MeasureText runs the same Break, so both find the same line ends for the
 * same width. The parsed characters, the arrays in Breaks and the mesh's glyphs share one index,
 * so no step may drop or reorder a character. FindLinkAt works later from the finished mesh alone.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace Engine {

namespace {

struct Metrics {
    std::shared_ptr<Font> font;
    float ascent, descent, lineHeight, spacing;
    int size;
};

Metrics MetricsFor(const TextSettings& s) {
    Metrics m;
    m.size = std::max(1, s.fontSize);
    m.font = Font::Get(s.font, m.size, s.bold);
    if (m.font) {
        m.ascent = float(m.font->Ascent());
        m.descent = float(m.font->Descent());
        m.lineHeight = float(m.font->LineSkip()) * s.lineSpacing;
    } else {
        // Estimates keep layout working without a font: at size 20 the ascent is 16 and the
        // descent -4, so one line is 20 high. Descent is negative because it lies below the
        // baseline.
        m.ascent = m.size * 0.8f;
        m.descent = -m.size * 0.2f;
        m.lineHeight = float(m.size) * s.lineSpacing;
    }
    // Hundredths of an em become units: a setting of 5 at size 28 adds 1.4 after each character.
    m.spacing = s.characterSpacing * float(m.size) / 100.0f;
    return m;
}

struct Placed {
    float x;        // pen position
    float advance;  // including letter spacing
    Font::Glyph glyph;
};

// Splits the characters into lines; returns for each character its line and pen x.
struct Breaks {
    std::vector<int> lineOf;
    std::vector<float> penX;
    std::vector<float> advance;
    std::vector<Font::Glyph> glyphs;
    int lineCount = 1;
};

// U+3000 is the full-width space of CJK text. A no-break space is not listed, so it gives no place
// to wrap.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The first loop fetches glyphs and advances; the second assigns lines and pens, and can move the
// tail of a line down using the stored advances.
Breaks Break(const std::vector<RichChar>& chars, Metrics& m, bool wrap, float width) {
    Breaks b;
    const size_t n = chars.size();
    b.lineOf.assign(n, 0);
    b.penX.assign(n, 0);
    b.advance.assign(n, 0);
    b.glyphs.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = chars[i].character;
        // A line feed keeps an empty glyph and a zero advance.
        if (c == U'\n') continue;
        Font::Glyph g;
        if (m.font) g = m.font->GetGlyph(c);
        else g = {0, m.size / 2, int(m.descent), int(m.ascent), m.size / 2, true};
        // A tab is a fixed four spaces wide, not a jump to the next tab stop.
        if (c == U'\t') g.advance = (m.font ? m.font->GetGlyph(U' ').advance : m.size / 4) * 4;
        if (!g.provided && !IsSpace(c)) g.advance = m.size / 2;
        b.glyphs[i] = g;
        b.advance[i] = float(g.advance) + m.spacing;
    }
    int line = 0;
    float pen = 0;
    size_t lineStart = 0;
    long lastBreak = -1;  // first character of the next line if we break at the last opportunity
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = chars[i].character;
        if (c == U'\n') {
            // The feed belongs to the line it ends, so "a\n" gives two lines, the second without
            // characters.
            b.lineOf[i] = line;
            b.penX[i] = pen;
            ++line;
            pen = 0;
            lineStart = i + 1;
            lastBreak = -1;
            continue;
        }
        // Spaces never start a new line; they may hang past the edge. Requiring i > lineStart
        // leaves at least one character on each wrapped line, even when it alone is wider than the
        // limit.
        if (wrap && i > lineStart && !IsSpace(c)) {
            if (IsCjk(c) || IsCjk(chars[i - 1].character) || IsSpace(chars[i - 1].character)) lastBreak = long(i);
            const float inkRight = pen + float(std::max(b.glyphs[i].maxX, b.glyphs[i].advance));
            if (inkRight > width + 0.01f) {
                // Breaks at the last opportunity, or right before this character when the line has
                // none. With advances of 30 and a width of 130, "ab cde" overflows at d (120 +
                // 30): c moves to pen 0 of the next line and d follows at 30.
                const size_t breakAt = lastBreak > long(lineStart) ? size_t(lastBreak) : i;
                ++line;
                pen = 0;
                for (size_t k = breakAt; k < i; ++k) {
                    b.lineOf[k] = line;
                    b.penX[k] = pen;
                    pen += b.advance[k];
                }
                lineStart = breakAt;
                lastBreak = -1;
            }
        }
        b.lineOf[i] = line;
        b.penX[i] = pen;
        // Kerning pairs a character with its left neighbour, so the first of a line gets none and
        // starts at pen 0.
        if (m.font && i > lineStart) pen += float(m.font->Kerning(chars[i - 1].character, c));
        b.penX[i] = pen;
        pen += b.advance[i];
    }
    b.lineCount = line + 1;
    return b;
}

// Width of a line's ink: from its first pen position to the end of its last non-space character.
std::vector<float> LineWidths(const std::vector<RichChar>& chars, const Breaks& b) {
    std::vector<float> w(size_t(b.lineCount), 0);
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].character;
        if (c == U'\n' || IsSpace(c)) continue;
        // Uses the glyph's own advance, without letter spacing; otherwise the gap after the last
        // character would shift centred and right-aligned lines.
        const float right = b.penX[i] + float(b.glyphs[i].advance);
        w[size_t(b.lineOf[i])] = std::max(w[size_t(b.lineOf[i])], right);
    }
    return w;
}

}  // namespace

int TextMesh::FindLinkAt(Vector2 p) const {
    for (const TextGlyph& g : glyphs) {
        if (g.link < 0 || g.character == U'\n') continue;
        const TextLine& line = lines[size_t(g.line)];
        // Characters without ink have all corners at one point, so a space inside a link has no
        // width to hit.
        const float x0 = std::min(g.corners[0].x, g.corners[3].x), x1 = std::max(g.corners[1].x, g.corners[2].x);
        const float y0 = std::min(line.bottom, g.corners[3].y), y1 = std::max(line.top, g.corners[0].y);
        if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return g.link;
    }
    return -1;
}

Vector2 MeasureText(const std::string& text, const TextSettings& s, float wrapWidth) {
    Metrics m = MetricsFor(s);
    const RichText rich = RichText::Parse(text, s.richText);
    if (rich.chars.empty()) return {0, 0};
    // The width comes from an unwrapped pass, so it does not depend on wrapWidth; only the height
    // does.
    const Breaks natural = Break(rich.chars, m, false, 0);
    float width = 0;
    for (float w : LineWidths(rich.chars, natural)) width = std::max(width, w);
    const bool wrap = s.wrap && wrapWidth > 0;
    const Breaks wrapped = wrap ? Break(rich.chars, m, true, wrapWidth) : natural;
    // Line height separates baselines, and the last line adds just its own box: two lines at size
    // 20 without a font give 20 + (16 + 4) = 40.
    const float height = float(wrapped.lineCount - 1) * m.lineHeight + (m.ascent - m.descent);
    return {std::ceil(width), std::ceil(height)};
}

TextMesh LayoutText(const std::string& text, const TextSettings& s, Rect rect) {
    TextMesh mesh;
    Metrics m = MetricsFor(s);
    const RichText rich = RichText::Parse(text, s.richText);
    if (rich.chars.empty()) return mesh;
    const Breaks b = Break(rich.chars, m, s.wrap, rect.width);
    const std::vector<float> widths = LineWidths(rich.chars, b);
    const float blockHeight = float(b.lineCount - 1) * m.lineHeight + (m.ascent - m.descent);

    const int a = static_cast<int>(s.alignment);
    // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
    const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    float top = rect.yMax();
    // With y up, top is the block's upper edge: a block of 40 centred in a rectangle from 0 to 100
    // starts at 70 and ends at 30.
    if (row == 1) top = rect.y + rect.height / 2 + blockHeight / 2;
    else if (row == 2) top = rect.yMin() + blockHeight;

    mesh.lines.resize(size_t(b.lineCount));
    float widest = 0;
    for (int l = 0; l < b.lineCount; ++l) {
        TextLine& line = mesh.lines[size_t(l)];
        const float w = widths[size_t(l)];
        widest = std::max(widest, w);
        float left = rect.xMin();
        if (column == 1) left = rect.x + (rect.width - w) / 2;
        else if (column == 2) left = rect.xMax() - w;
        line.left = left;
        line.width = w;
        line.top = top - float(l) * m.lineHeight;
        line.baseline = line.top - m.ascent;
        line.bottom = line.baseline + m.descent;
        line.firstGlyph = -1;
    }
    mesh.size = {std::ceil(widest), std::ceil(blockHeight)};

    mesh.glyphs.reserve(rich.chars.size());
    for (size_t i = 0; i < rich.chars.size(); ++i) {
        const RichChar& rc = rich.chars[i];
        TextGlyph g;
        g.character = rc.character;
        g.hasColor = rc.hasColor;
        g.color = rc.hasColor ? rc.color : Color::White();
        g.link = rc.link;
        g.line = b.lineOf[i];
        TextLine& line = mesh.lines[size_t(g.line)];
        if (line.firstGlyph < 0) line.firstGlyph = int(i);
        ++line.glyphCount;
        const float penX = line.left + b.penX[i];
        const Font::Glyph& fg = b.glyphs[i];
        g.visible = rc.character != U'\n' && !IsSpace(rc.character) && fg.provided && fg.maxX > fg.minX;
        if (g.visible) {
            const float x0 = penX + float(fg.minX), x1 = penX + float(fg.maxX);
            const float y0 = line.baseline + float(fg.minY), y1 = line.baseline + float(fg.maxY);
            g.corners[0] = {x0, y1};
            g.corners[1] = {x1, y1};
            g.corners[2] = {x1, y0};
            g.corners[3] = {x0, y0};
        } else {
            for (auto& corner : g.corners) corner = {penX, line.baseline};
        }
        mesh.glyphs.push_back(g);
    }
    // A line without characters points one past the last glyph with a count of 0, so a range built
    // from it is empty.
    for (auto& line : mesh.lines)
        if (line.firstGlyph < 0) line.firstGlyph = int(mesh.glyphs.size());

    mesh.links.resize(rich.links.size());
    for (size_t k = 0; k < rich.links.size(); ++k) {
        mesh.links[k].id = rich.links[k].id;
        // Stays -1, with a count of 0, for a link that has no characters.
        mesh.links[k].firstGlyph = -1;
    }
    for (size_t i = 0; i < mesh.glyphs.size(); ++i) {
        const int l = mesh.glyphs[i].link;
        if (l < 0) continue;
        TextLinkInfo& info = mesh.links[size_t(l)];
        if (info.firstGlyph < 0) info.firstGlyph = int(i);
        ++info.glyphCount;
        info.text += EncodeUtf8(std::u32string(1, mesh.glyphs[i].character));
    }
    return mesh;
}

}  // namespace Engine
