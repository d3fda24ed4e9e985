#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Engine {

void Slider::Awake() {
    Selectable::Awake();
    ShowValue();
}

void Slider::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    ShowValue();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::ShowValue() {
    if (Image* f = fill.Get()) f->SetFillAmount(value);
    // The handle is anchored at the value's point along the slider, so layout keeps it there at any size.
    if (GameObject* h = handle.Get())
        if (RectTransform* rt = h->GetTransform()->AsRect()) {
            rt->SetAnchorMin({value, rt->AnchorMin().y});
            rt->SetAnchorMax({value, rt->AnchorMax().y});
        }
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!IsInteractable()) return;
    const RectTransform* rt = GetTransform()->AsRect();
    if (!rt) return;
    // The canvas's world space is screen pixels.
    const Vector3 local = rt->InverseTransformPoint(Vector3(screen));
    const Rect r = rt->GetRect();
    if (r.width <= 0) return;
    SetValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData.position); }

// A slider follows the finger from the first pixel: with a drag threshold, small moves would be lost.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::Deserialize(const Json& fields, TemplateContext& context) {
    Selectable::Deserialize(fields, context);
    if (auto it = fields.find("value"); it != fields.end() && it->is_number())
        value = std::clamp(it->get<float>(), 0.0f, 1.0f);
    if (auto it = fields.find("fill"); it != fields.end() && it->is_string()) {
        if (GameObject* go = context.FindObject(it->get<std::string>())) fill = go->GetComponent<Image>();
        if (!fill) context.Warn("Slider: no Image at " + it->get<std::string>());
    }
    if (auto it = fields.find("handle"); it != fields.end() && it->is_string()) {
        handle = context.FindObject(it->get<std::string>());
        if (!handle) context.Warn("Slider: no handle at " + it->get<std::string>());
    }
}

}  // namespace Engine
