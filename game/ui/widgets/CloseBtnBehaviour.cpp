#include "game/ui/widgets/CloseBtnBehaviour.h"

#include "engine/core/GameObject.h"

namespace Korvane::UI {

bool CloseBtnBehaviour::Over(const Engine::PointerEventData& eventData) const {
    for (const Engine::GameObject* g = eventData.pointerCurrentRaycast.Get(); g; g = g->ParentObject())
        if (g == GetGameObject()) return true;
    return false;
}

void CloseBtnBehaviour::OnPointerDown(Engine::PointerEventData&) { pointerIn = true; }

void CloseBtnBehaviour::OnPointerExit(Engine::PointerEventData&) { pointerIn = false; }

void CloseBtnBehaviour::OnPointerUp(Engine::PointerEventData& eventData) {
    // The exit comes with a move; a release far from the press with no move between (a jump of the sample
    // stream) has not sent one yet, so where the release lands is checked too.
    const bool fire = pointerIn && Over(eventData);
    pointerIn = false;
    if (fire) onClicked.Invoke();
}

bool CloseBtnBehaviour::Press() {
    if (!IsActiveAndEnabled()) return false;
    onClicked.Invoke();
    return true;
}

}  // namespace Korvane::UI
