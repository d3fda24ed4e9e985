#pragma once
/// RectTransform: a UI rectangle placed by anchors (fractions of the parent's rectangle), a pivot, an anchored
/// position and a size delta, all in design pixels, with the same semantics as the UI toolkit the game's screens
/// were laid out in.
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    RectTransform* AsRect() override { return this; }
    const RectTransform* AsRect() const override { return this; }

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 v) { Write(anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Write(anchorMax, v); }
    void SetPivot(Vector2 v) { Write(pivot, v); }
    void SetAnchoredPosition(Vector2 v) { WritePlacement(v); }
    void SetSizeDelta(Vector2 v) { Write(sizeDelta, v); }

    /// Rectangle in this object's local space (origin at the pivot).
    Rect GetRect() const;
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

    void SetLocalPosition(Vector3 p) override;

protected:
    Vector3 EffectiveLocalPosition() const override;
    void PlaceSelf(Placement& out) const override;

private:
    /// Stores a field and tells the Layout phase when its bits changed (so writing the same value, as a
    /// settled layout does every run, marks nothing; and a sign of zero or a NaN is a change like any other).
    void Write(Vector2& field, Vector2 v) {
        if (std::memcmp(&field, &v, sizeof v) == 0) return;
        field = v;
        PlacementChanged();
        if (const GameObject* go = GetGameObject()) go->NoteLayoutChange();
    }
    /// The anchored position moves the rectangle without changing its size, so no layout reads it; only the
    /// group that places this object writes it, and would put it back.
    void WritePlacement(Vector2 v) {
        if (std::memcmp(&anchoredPosition, &v, sizeof v) == 0) return;
        anchoredPosition = v;
        PlacementChanged();
        if (const GameObject* go = GetGameObject()) go->NoteLayoutPlacementChange();
    }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};

}  // namespace Engine
