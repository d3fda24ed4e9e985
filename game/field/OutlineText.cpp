/*
 * Draws a label's laid-out glyphs eight times in the outline colour, then lets the base class
 * paint the text over them. The passes must come first, or they would cover the characters.
 */
#include "game/field/OutlineText.h"

#include "engine/content/Template.h"
#include "engine/ui/UIPainter.h"

namespace Korvane {

void OutlineText::Paint(Engine::UIPainter& painter, Engine::Color finalColor) {
    if (GetText().empty() || finalColor.a <= 0) return;
    if (outline && outlineWidth > 0) {
        const Engine::TextMesh& laidOut = GetMesh();
        Engine::Color ink = outlineColor;
        ink.a *= finalColor.a;
        // The diagonal offsets are shortened so that all eight lie equally far out: for width 3, d
        // is about 2.12, and (2.12, 2.12) is again 3 long.
        const float w = outlineWidth, d = outlineWidth * 0.7071f;
        const Engine::Vector2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        Engine::TextMesh shifted = laidOut;
        for (const Engine::Vector2& o : offsets) {
            for (size_t g = 0; g < laidOut.glyphs.size(); ++g) {
                // Clears the glyph's own colour so that the pass is drawn in ink. Corners start
                // from laidOut each time, so offsets do not add up.
                shifted.glyphs[g].hasColor = false;
                for (int c = 0; c < 4; ++c) shifted.glyphs[g].corners[c] = laidOut.glyphs[g].corners[c] + o;
            }
            painter.DrawText(shifted, GetFont(), GetFontSize(), GetBold(), ink);
        }
    }
    Engine::Text::Paint(painter, finalColor);
}

void OutlineText::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Engine::Text::Deserialize(fields, context);
    if (auto it = fields.find("outline"); it != fields.end() && it->is_boolean()) outline = it->get<bool>();
    if (auto it = fields.find("outlineColor"); it != fields.end())
        if (!Engine::TemplateLoader::ReadColor(*it, outlineColor)) context.Warn("bad outlineColor");
    if (auto it = fields.find("outlineWidth"); it != fields.end() && it->is_number()) outlineWidth = it->get<float>();
}

}  // namespace Korvane
