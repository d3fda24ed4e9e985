#pragma once
/// CloseBtnBehaviour: the close button of the modal screens. It fires only when the press and the release both
/// happen on it: a press dragged off and released elsewhere does nothing, so a thumb can change its mind.
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Signal.h"

namespace Korvane::UI {

class CloseBtnBehaviour : public Engine::Component,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler,
                          public Engine::IPointerExitHandler {
public:
    /// Raised once per completed press; screens subscribe to close themselves.
    Engine::Signal<>& OnClicked() { return onClicked; }
    bool PointerIn() const { return pointerIn; }
    /// Fires as a completed tap does (the keyboard's Esc); false, and nothing, while inactive or disabled.
    bool Press();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void OnDisable() override { pointerIn = false; }

private:
    bool Over(const Engine::PointerEventData& eventData) const;

    bool pointerIn = false;
    Engine::Signal<> onClicked;
};

}  // namespace Korvane::UI
