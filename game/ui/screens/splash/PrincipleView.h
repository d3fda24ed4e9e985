#pragma once
/// PrincipleView: the user-agreement page of the splash scene. Its confirm button ("Main/ConfirmBtn") runs
/// OnConfirmed; the splash decides when the page shows and what confirming does.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Korvane {

class PrincipleView : public Engine::Component {
public:
    std::function<void()> OnConfirmed;

    Engine::Button* ConfirmBtn() const { return confirmBtn.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> confirmBtn;
};

}  // namespace Korvane
