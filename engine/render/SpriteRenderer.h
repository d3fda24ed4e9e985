#pragma once
/// SpriteRenderer: draws a sprite in the world, placed by its object's transform. Renderers are drawn by
/// sorting order (higher on top), then in hierarchy order (later objects on top).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Component {
public:
    SpritePtr GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    /// Tint multiplied into the sprite's pixels; alpha fades it.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// Drawn size in world units; (0, 0) means the sprite's native size (pixels / 100).
    Vector2 GetSize() const;
    void SetSize(Vector2 value) { size = value; }
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    bool GetFlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool GetFlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }

    /// The sprite's rectangle in this object's local space (world units, origin at the pivot).
    Rect LocalBounds() const;
    /// Axis-aligned world bounds; empty at the object's position when there is no sprite.
    Rect WorldBounds() const;

    /// Fields: "sprite" (resource path), "color", "size" [w, h], "sortingOrder", "flipX", "flipY".
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    SpritePtr sprite;
    Color color;
    Vector2 size;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Engine
