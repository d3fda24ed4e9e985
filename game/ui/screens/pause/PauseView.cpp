/*
 * Finds the pause menu's buttons and makes each post one event with a click sound. Resume and
 * close post the same event, so one handler serves both. The view keeps no state about the pause
 * itself and does not touch the clock.
 */
#include "game/ui/screens/pause/PauseView.h"

#include "framework/core/IViewEventCenter.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

void PauseView::Awake() {
    BaseGameView::Awake();
    resumeBtn = FindComponent<Engine::Button>("Main/ResumeBtn");
    settingsBtn = FindComponent<Engine::Button>("Main/SettingsBtn");
    quitBtn = FindComponent<Engine::Button>("Main/QuitBtn");
    closeBtn = FindComponent<UI::CloseBtnBehaviour>("CloseBtn");
    // The buttons are children of the view and go with it, so `this` outlives every click.
    auto post = [this](const UIFrameWork::UiEventKey<UIFrameWork::NoPayload>& key) {
        // This inner lambda outlives the call that makes it: it copies `this` and refers to the
        // key passed in, so a key must live as long as the buttons.
        return [this, &key] {
            if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) key.RaiseOn(*center);
        };
    };
    if (Engine::Button* b = resumeBtn.Get()) b->OnClick().AddListener(post(UiEvents::PauseClose));
    if (Engine::Button* b = settingsBtn.Get()) b->OnClick().AddListener(post(UiEvents::SettingsEnter));
    if (Engine::Button* b = quitBtn.Get()) b->OnClick().AddListener(post(UiEvents::PauseQuit));
    if (UI::CloseBtnBehaviour* c = closeBtn.Get()) c->OnClicked().AddListener(post(UiEvents::PauseClose));
}

}  // namespace Korvane
