#pragma once
/// PreView: the title screen, the first thing a player sees. A full-screen backdrop takes every click; its one
/// start button plays "btn_click" and posts "home.enter", on which the home controller closes it and opens the
/// battle and the home overlay.
///
/// Template "Prefab/UI/PreView": "StartBtn" (Button).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/views/BaseGameView.h"

namespace Korvane {

class PreView : public UIFrameWork::BaseGameView {
public:
    Engine::Button* StartBtn() const { return startBtn.Get(); }

protected:
    void Awake() override;

private:
    void PressStart();

    Engine::Ref<Engine::Button> startBtn;
};

}  // namespace Korvane
