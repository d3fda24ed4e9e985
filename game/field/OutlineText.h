#pragma once
/// OutlineText: a label drawn with a dark outline around its characters (the damage numbers' bold face reads
/// over any background this way). The outline is the text drawn in the outline colour at eight offsets.
#include "engine/ui/Text.h"

namespace Korvane {

class OutlineText : public Engine::Text {
public:
    bool GetOutline() const { return outline; }
    void SetOutline(bool value) { outline = value; }
    Engine::Color GetOutlineColor() const { return outlineColor; }
    void SetOutlineColor(Engine::Color value) { outlineColor = value; }
    /// Design pixels.
    float GetOutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float value) { outlineWidth = value; }

    void Paint(Engine::UIPainter& painter, Engine::Color finalColor) override;

    /// Fields of Text, and "outline" (bool), "outlineColor", "outlineWidth".
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    bool outline = true;
    Engine::Color outlineColor = Engine::Color::FromBytes(0x2B, 0x22, 0x38);
    float outlineWidth = 3;
};

}  // namespace Korvane
