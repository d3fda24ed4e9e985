#pragma once
/// Graphic: the base of UI widgets that draw something inside their RectTransform (Image, Text). Holds the
/// colour, the selectable's tint (kept apart so a button's tint never overwrites an animated colour) and
/// whether the pointer may hit it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class RectTransform;
class UIPainter;

class Graphic : public Component {
public:
    Color GetColor() const { return graphicColor; }
    virtual void SetColor(Color value) { graphicColor = value; }
    /// Shorthands for the colour's alpha (fades).
    float GetAlpha() const { return graphicColor.a; }
    void SetAlpha(float alpha) { graphicColor.a = alpha; }
    /// Multiplied into the colour when drawn; Button and Toggle set it for their tint transition.
    Color GetTint() const { return graphicTint; }
    void SetTint(Color value) { graphicTint = value; }

    bool GetRaycastTarget() const { return hitTarget; }
    void SetRaycastTarget(bool value) { hitTarget = value; }

    RectTransform* GetRectTransform() const;
    /// The nearest Canvas up the hierarchy (nullptr when the widget is not under one).
    Canvas* GetCanvas() const;
    /// Whether a screen point (pixels, lower-left origin) falls in this widget's rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Preferred size for layout groups and content fitters (design pixels); -1 when it has no opinion.
    virtual float GetPreferredWidth() const { return -1; }
    virtual float GetPreferredHeight() const { return -1; }

    /// Draws the widget; `color` is the final colour (own colour x tint x canvas group alpha).
    virtual void Paint(UIPainter& painter, Color finalColor) { (void)painter; (void)finalColor; }

    /// Fields: "color", "raycastTarget".
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    Color graphicColor;
    Color graphicTint;
    bool hitTarget = true;
};

}  // namespace Engine
