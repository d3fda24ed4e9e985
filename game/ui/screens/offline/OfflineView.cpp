/*
 * Finds the offline screen's texts and buttons by path, fills in the amounts and turns presses
 * into events. Single and double post the same reward event and differ only in the number it
 * carries, 1 or 2, while close posts its own. Nothing is paid or closed here; the handlers of
 * those events settle what a press does.
 */
#include "game/ui/screens/offline/OfflineView.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

namespace {
void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}
}  // namespace

void OfflineView::Awake() {
    BaseGameView::Awake();
    durationText = FindComponent<Engine::Text>("Main/Duration/Value");
    coinText = FindComponent<Engine::Text>("Main/Coin/Value");
    diamondText = FindComponent<Engine::Text>("Main/Diamond/Value");
    singleBtn = FindComponent<Engine::Button>("Main/SingleBtn");
    doubleBtn = FindComponent<Engine::Button>("Main/DoubleBtn");
    closeBtn = FindComponent<UI::CloseBtnBehaviour>("CloseBtn");
    // The buttons are children of the view and go with it, so `this` outlives every click.
    auto post = [this](int multiple) {
        PlayUiSound("btn_click");
        // Looked up at the click and not kept from Awake, so a press with no event center posts
        // nothing.
        if (UIFrameWork::IViewEventCenter* center = ViewEventCenter())
            UiEvents::OfflineReward.RaiseOn(*center, multiple);
    };
    if (Engine::Button* b = singleBtn.Get()) b->OnClick().AddListener([post] { post(1); });
    if (Engine::Button* b = doubleBtn.Get()) b->OnClick().AddListener([post] { post(2); });
    if (UI::CloseBtnBehaviour* c = closeBtn.Get())
        c->OnClicked().AddListener([this] {
            PlayUiSound("btn_click");
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::OfflineClose.RaiseOn(*center);
        });
}

// Hours round up and amounts round down: 3.2 hours with 99.9 coins reads as 4 hours and 99 coins,
// so the screen shows no more coins or diamonds than it was given.
void OfflineView::SetContent(float hours, float coins, float diamonds) {
    UiText::SetFormatted(durationText.Get(), "offline.hours", {std::to_string(static_cast<int>(std::ceil(hours)))});
    if (Engine::Text* t = coinText.Get()) t->SetText(std::to_string(static_cast<long long>(std::floor(coins))));
    if (Engine::Text* t = diamondText.Get())
        t->SetText(std::to_string(static_cast<long long>(std::floor(diamonds))));
}

void OfflineView::SetVideoPending(bool pending) {
    if (Engine::Button* b = doubleBtn.Get()) b->SetInteractable(!pending);
}

}  // namespace Korvane
