#pragma once
/// Slider: a horizontal value from 0 to 1 set by pressing or dragging along the slider's own rectangle. The
/// fill image (a horizontally filled Image) shows the value, and the handle sits at its end. Listeners hear
/// every change made by the pointer or by SetValue; the pointer moves nothing while it is not interactable.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float GetValue() const { return value; }
    /// Clamped to 0..1; listeners hear it only when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    Signal<float>& OnValueChanged() { return onValueChanged; }
    Image* GetFill() const { return fill.Get(); }
    GameObject* GetHandle() const { return handle.Get(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    /// Fields: "value", "fill" (path of the filled Image), "handle" (path of the handle's object).
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Awake() override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void ShowValue();
    float value = 1;
    Ref<Image> fill;
    Ref<GameObject> handle;
    Signal<float> onValueChanged;
};

}  // namespace Engine
