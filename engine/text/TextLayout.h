#pragma once
/// Text layout: turns a (rich) string into per-character quads inside a rectangle, with alignment, wrapping,
/// line and letter spacing, and answers preferred sizes and link hit tests. Units are design pixels, y up.
/// Every character of the visible text (after tags are removed) gets a quad, line feeds and spaces included
/// (as empty quads), so a mesh effect can count on one quad per character.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
    std::string font;          ///< resource path; empty: the default font
    int fontSize = 28;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          ///< wrap lines at the rectangle's width
    float lineSpacing = 1;     ///< multiple of the font's line height
    float characterSpacing = 0;  ///< extra advance after each character, in hundredths of an em
    bool richText = true;
};

struct TextGlyph {
    char32_t character = 0;
    /// Corners in local space: top-left, top-right, bottom-right, bottom-left.
    Vector2 corners[4];
    Color color;           ///< the tag's colour when hasColor, else white (the widget's colour applies)
    bool hasColor = false;
    bool visible = false;  ///< false for spaces, line feeds and characters the font lacks
    int line = 0;
    int link = -1;
};

struct TextLine {
    int firstGlyph = 0, glyphCount = 0;
    float left = 0, width = 0;     ///< ink extent along x
    float top = 0, bottom = 0;     ///< the line's box along y
    float baseline = 0;
};

struct TextLinkInfo {
    std::string id;
    std::string text;  ///< the link's visible characters
    int firstGlyph = 0, glyphCount = 0;
};

struct TextMesh {
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<TextLinkInfo> links;
    Vector2 size;  ///< width of the widest line, height of all lines

    /// Index of the link whose characters (extended to their line's height) contain the local point; -1 when
    /// none does.
    int FindLinkAt(Vector2 localPoint) const;
};

/// Lays text out in rect (local space). Characters missing from the font advance by half an em.
TextMesh LayoutText(const std::string& text, const TextSettings& settings, Rect rect);
/// Width of the widest line without wrapping, and height of the text wrapped at wrapWidth (no wrap when
/// wrapWidth <= 0 or settings.wrap is false).
Vector2 MeasureText(const std::string& text, const TextSettings& settings, float wrapWidth);

}  // namespace Engine
