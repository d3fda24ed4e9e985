#include "game/ui/widgets/ScrollCircle.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Korvane::UI {

void ScrollCircle::ShowAt(Engine::Vector2 screenPoint) {
    // The canvases' world space is screen pixels, so the pad's world position is the finger's.
    GetTransform()->SetPosition(Engine::Vector3(screenPoint));
    CentreKnob();
    pointDirection = {};
    GetGameObject()->SetActive(true);
}

void ScrollCircle::Hide() {
    CentreKnob();
    GetGameObject()->SetActive(false);
}

float ScrollCircle::KnobReach() const {
    const Engine::RectTransform* knob = GetContent();
    return knob && mRadius > 0 ? knob->AnchoredPosition().Magnitude() / mRadius : 0.0f;
}

void ScrollCircle::CentreKnob() {
    StopMovement();
    if (Engine::RectTransform* knob = GetContent()) knob->SetAnchoredPosition({});
}

void ScrollCircle::OnBeginDrag(Engine::PointerEventData& eventData) {
    // The pad is hidden until the first press, so its size is read here rather than when it starts.
    if (const Engine::RectTransform* rt = GetTransform()->AsRect()) mRadius = rt->GetRect().width / 2;
    pointDirection = {};
    holding = true;
    ScrollRect::OnBeginDrag(eventData);
}

void ScrollCircle::OnDrag(Engine::PointerEventData& eventData) {
    if (!holding) return;
    ScrollRect::OnDrag(eventData);
    Engine::RectTransform* knob = GetContent();
    if (!knob) return;
    Engine::Vector2 p = knob->AnchoredPosition();
    const float c = p.Magnitude();
    pointDirection = c > 0.00001f ? p / c : Engine::Vector2{};
    if (c > mRadius) {
        if (c > mRadius + WrapDistance) {
            // Pulled right off the pad: the aim is given up, as if the finger had lifted at the centre.
            pointDirection = {};
            Engine::PointerEventData fresh;
            fresh.pointerId = eventData.pointerId;
            fresh.position = eventData.position;
            fresh.pressPosition = eventData.pressPosition;
            OnEndDrag(fresh);
            return;
        }
        p = pointDirection * mRadius;
    }
    SetContentAnchoredPosition(p);
    onDragHold.Invoke(pointDirection);
}

void ScrollCircle::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!holding) return;
    holding = false;
    ScrollRect::OnEndDrag(eventData);
    onDragRelease.Invoke(pointDirection);
    Hide();
}

void ScrollCircle::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    ScrollRect::Deserialize(fields, context);
    // With no "content" the knob is the pad's first child: a path would be read from the outermost template's
    // root, which differs between the pad on its own and the pad placed inside a scene.
    if (!GetContent() && !fields.contains("content") && GetTransform()->ChildCount() > 0)
        SetContent(GetTransform()->GetChild(0)->AsRect());
    if (auto it = fields.find("wrapDistance"); it != fields.end()) {
        if (it->is_number() && it->get<float>() >= 0) WrapDistance = it->get<float>();
        else context.Warn("ScrollCircle wrapDistance must be a number of at least 0");
    }
}

}  // namespace Korvane::UI
