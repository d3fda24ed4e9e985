/*
 * Passes clicks on the confirm button to OnConfirmed, which is read at each click and so may be
 * set after Awake; while it is empty a click does nothing.
 */
#include "game/ui/screens/splash/PrincipleView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Korvane {

void PrincipleView::Awake() {
    Engine::GameObject* go = GetGameObject()->Find("Main/ConfirmBtn");
    confirmBtn = go ? go->GetComponent<Engine::Button>() : nullptr;
    if (!confirmBtn) {
        Engine::Log::Error("PrincipleView: no button at Main/ConfirmBtn");
        return;
    }
    confirmBtn->OnClick().AddListener([this] {
        if (OnConfirmed) OnConfirmed();
    });
}

}  // namespace Korvane
