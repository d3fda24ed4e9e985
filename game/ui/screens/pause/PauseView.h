#pragma once
/// PauseView: the pause menu Esc opens when no screen is there to close: resume (posts "pause.close", as the
/// close button does), settings ("settings.enter") and quit ("pause.quit"). A full-screen backdrop under the
/// panel takes every click.
///
/// Template "Prefab/UI/PauseView": "Main/ResumeBtn", "Main/SettingsBtn", "Main/QuitBtn" (Buttons), "CloseBtn"
/// (CloseBtnBehaviour).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/views/BaseGameView.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

class PauseView : public UIFrameWork::BaseGameView {
public:
    Engine::Button* ResumeBtn() const { return resumeBtn.Get(); }
    Engine::Button* SettingsBtn() const { return settingsBtn.Get(); }
    Engine::Button* QuitBtn() const { return quitBtn.Get(); }
    UI::CloseBtnBehaviour* CloseBtn() const { return closeBtn.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> resumeBtn, settingsBtn, quitBtn;
    Engine::Ref<UI::CloseBtnBehaviour> closeBtn;
};

}  // namespace Korvane
