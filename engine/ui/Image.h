#pragma once
/// Image: draws a sprite stretched over its RectTransform (a tinted rectangle when it has none). Simple,
/// sliced (nine-slice with the sprite's border) or filled (a horizontal, vertical or radial part of it,
/// by fill amount).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value);
    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    /// 0..1, clamped. A NaN draws as 0 and an infinity as its end (0 or 1), with one warning per image.
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    bool GetFillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    bool GetPreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    /// Sizes the rectangle to the sprite's pixel size (design pixels); nothing without a sprite.
    void SetNativeSize();
    float GetPreferredWidth() const override { return sprite ? sprite->PixelSize().x : -1; }
    float GetPreferredHeight() const override { return sprite ? sprite->PixelSize().y : -1; }

    void Paint(UIPainter& painter, Color finalColor) override;

    /// Fields: "sprite" (resource path), "imageType" ("Simple"|"Sliced"|"Filled"), "fillMethod"
    /// ("Horizontal"|"Vertical"|"Radial360"), "fillAmount", "fillOrigin", "fillClockwise", "preserveAspect",
    /// "nativeSize" (true: size to the sprite).
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool warnedBadFill = false;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

}  // namespace Engine
