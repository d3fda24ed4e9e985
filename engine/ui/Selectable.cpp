/*
 * Keeps the pressed and hovered flags from pointer events and turns them, together with
 * interactability, into one state and one tint. Pointer hooks and several setters apply the tint
 * at once, and LateUpdate applies it again each frame, which also picks up new colors, a new
 * transition or a change in the groups above.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::Awake() {
    // A target chosen earlier, by SetTargetGraphic or the template, wins over the Graphic on this
    // object, even if that choice was null.
    if (!targetSet) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

// Clears both flags so that the widget does not come back looking pressed or hovered when enabled
// again.
void Selectable::OnDisable() {
    pressed = false;
    hovered = false;
    ApplyTint();
}

// A CanvasGroup above may change at any time; the tint follows in the same frame.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyTint();
}

// The group check comes last because it may walk the ancestors; the two cheaper tests can spare
// it.
bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction();
}

// The stored answer holds while the world's count stays the same, so whatever changes a group's
// answer has to move that count.
bool Selectable::GroupsAllowInteraction() const {
    const uint64_t now = GetGameObject()->GetWorld().HierarchyChanges();
    if (groupsKnownAt != now) {
        groupsAllow = CanvasGroup::AllowsInteraction(GetGameObject());
        groupsKnownAt = now;
    }
    return groupsAllow;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = graphic;
    targetSet = true;
    ApplyTint();
}

// The order sets the priority: a press held while the pointer slides off still shows Pressed, and
// Disabled hides both flags.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed) return State::Pressed;
    if (hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // Puts the graphic back to white so that a tint from an earlier state does not stay on.
        g->SetTint(Color::White());
        return;
    }
    switch (CurrentState()) {
        case State::Normal: g->SetTint(colors.normal); break;
        case State::Highlighted: g->SetTint(colors.highlighted); break;
        case State::Pressed: g->SetTint(colors.pressed); break;
        case State::Disabled: g->SetTint(colors.disabled); break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Recorded even when not interactable; CurrentState hides it until interaction is allowed.
    pressed = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyTint();
}

void Selectable::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("interactable"); it != fields.end() && it->is_boolean()) interactable = it->get<bool>();
    // Any string other than "None" selects ColorTint, without a warning.
    if (auto it = fields.find("transition"); it != fields.end() && it->is_string())
        transition = it->get<std::string>() == "None" ? Transition::None : Transition::ColorTint;
    if (auto it = fields.find("targetGraphic"); it != fields.end() && it->is_string()) {
        if (GameObject* go = context.FindObject(it->get<std::string>())) {
            targetGraphic = go->GetComponent<Graphic>();
            // Set once the object is found, even if it has no Graphic, so Awake then does not fall
            // back to this object's own.
            targetSet = true;
        }
    }
    if (auto it = fields.find("normalColor"); it != fields.end()) TemplateLoader::ReadColor(*it, colors.normal);
    if (auto it = fields.find("highlightedColor"); it != fields.end()) TemplateLoader::ReadColor(*it, colors.highlighted);
    if (auto it = fields.find("pressedColor"); it != fields.end()) TemplateLoader::ReadColor(*it, colors.pressed);
    if (auto it = fields.find("disabledColor"); it != fields.end()) TemplateLoader::ReadColor(*it, colors.disabled);
}

}  // namespace Engine
