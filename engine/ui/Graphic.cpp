/*
 * Supplies what the widgets share: finding their rectangle and canvas, hit testing, and reading
 * the common template fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const { return GetTransform()->AsRect(); }

Canvas* Graphic::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return false;
    // The screen point is used as a world position at z 0; testing in local space lets the hit
    // area follow the widget's rotation and scale.
    const Vector3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return rt->GetRect().Contains({local.x, local.y});
}

void Graphic::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("color"); it != fields.end()) TemplateLoader::ReadColor(*it, graphicColor);
    if (auto it = fields.find("raycastTarget"); it != fields.end() && it->is_boolean()) hitTarget = it->get<bool>();
}

}  // namespace Engine
