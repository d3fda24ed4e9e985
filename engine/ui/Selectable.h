#pragma once
/// Selectable: the base of widgets the pointer operates (Button, Toggle, Dropdown). Tracks hover and press,
/// answers whether it is interactable (its own flag and every CanvasGroup above it), and tints its target
/// graphic for the current state.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value);
    /// Own flag, enabled and active, and no non-interactable CanvasGroup above.
    bool IsInteractable() const;

    Graphic* GetTargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return transition; }
    void SetTransition(Transition value) { transition = value; }
    const ColorBlock& GetColors() const { return colors; }
    void SetColors(const ColorBlock& value) { colors = value; }
    State CurrentState() const;
    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hovered; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    /// Fields: "interactable", "transition" ("None"|"ColorTint"), "targetGraphic" (path in the template;
    /// default: the Graphic on this object), "normalColor", "highlightedColor", "pressedColor", "disabledColor".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint();

private:
    // What the canvas groups above say, walked again only once the world's hierarchy count moved: every
    // selectable asks each frame for its tint, and the walk over every ancestor's components was a tenth of
    // a headless run.
    bool GroupsAllowInteraction() const;

    mutable uint64_t groupsKnownAt = 0;  // the world's hierarchy count never reads 0
    mutable bool groupsAllow = true;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;
    bool targetSet = false;
    bool pressed = false;
    bool hovered = false;
};

}  // namespace Engine
