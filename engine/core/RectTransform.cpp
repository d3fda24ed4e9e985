/*
 * Derives a rectangle's size and position from its parent's rectangle, the anchors, the pivot and
 * the offsets. PlaceSelf holds the formula; the setters solve it backwards, turning a wanted
 * position or size into anchoredPosition or sizeDelta.
 */
#include "engine/core/RectTransform.h"

namespace Engine {

void RectTransform::PlaceSelf(Placement& out) const {
    const Rect& pr = ParentRectPlaced();
    // Anchors 0 and 1 in a parent 800 wide with sizeDelta.x -20 give 780; with equal anchors
    // sizeDelta is the size itself.
    const float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // The pivot is the local origin: pivot.x 0.5 and w 200 span -100 to 100.
    out.rect = {-pivot.x * w, -pivot.y * h, w, h};
    const float refX = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float refY = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    out.effective = {pr.x + pr.width * refX + anchoredPosition.x, pr.y + pr.height * refY + anchoredPosition.y,
                     localPosition.z};
}

Rect RectTransform::GetRect() const { return Placed().rect; }

Vector3 RectTransform::EffectiveLocalPosition() const {
    const Vector3 e = Placed().effective;
    return {e.x, e.y, localPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 current = EffectiveLocalPosition();
    WritePlacement(anchoredPosition + Vector2{p.x - current.x, p.y - current.y});
    // Comparing bytes treats an unchanged NaN as equal, and 0 and -0 as different.
    if (std::memcmp(&localPosition.z, &p.z, sizeof p.z) != 0) {
        localPosition.z = p.z;
        PlacementChanged();
    }
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect& pr = ParentRectPlaced();
    Vector2 v = sizeDelta;
    if (axis == 0) v.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else v.y = size - pr.height * (anchorMax.y - anchorMin.y);
    Write(sizeDelta, v);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    // Corners run lower-left, upper-left, upper-right, lower-right in local space.
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace Engine
