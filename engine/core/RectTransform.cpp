#include "engine/core/RectTransform.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (const Transform* p = GetParent())
        if (const RectTransform* pr = p->AsRect()) return pr->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    const Rect parentRect = ParentRect();
    const float w = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector3 RectTransform::EffectiveLocalPosition() const {
    const Rect pr = ParentRect();
    const float refX = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float refY = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {pr.x + pr.width * refX + anchoredPosition.x, pr.y + pr.height * refY + anchoredPosition.y,
            localPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 current = EffectiveLocalPosition();
    WritePlacement(anchoredPosition + Vector2{p.x - current.x, p.y - current.y});
    localPosition.z = p.z;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect pr = ParentRect();
    Vector2 v = sizeDelta;
    if (axis == 0) v.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else v.y = size - pr.height * (anchorMax.y - anchorMin.y);
    Write(sizeDelta, v);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace Engine
