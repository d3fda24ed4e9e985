#pragma once
/// Button: calls its click listeners when pressed and released on it while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<>& OnClick() { return onClick; }
    void OnPointerClick(PointerEventData& eventData) override;
    /// Clicks as if tapped (nothing when not interactable).
    void Press();

private:
    Signal<> onClick;
};

}  // namespace Engine
