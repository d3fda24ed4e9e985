/*
 * Shows the amounts and the count it is given and raises an event for each button. Nothing is
 * granted or counted down here: the numbers change only when SetContent is called again.
 * SetContent keeps the count in left, and SetVideoPending reads it to decide whether the get
 * button can be pressed.
 */
#include "game/ui/screens/home/ExtraDiaView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"

namespace Korvane {

namespace {
void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}
}  // namespace

void ExtraDiaView::Awake() {
    BaseGameView::Awake();
    coinText = FindComponent<Engine::Text>("Main/Coin/Data");
    diamondText = FindComponent<Engine::Text>("Main/Diamond/Data");
    countText = FindComponent<Engine::Text>("Main/Count/Data");
    quitBtn = FindComponent<Engine::Button>("Main/CancelBtn");
    getBtn = FindComponent<Engine::Button>("Main/GetBtn");
    closeBtn = FindComponent<UI::CloseBtnBehaviour>("CloseBtn");
    // The buttons are children of the view and go with it, so `this` outlives every click.
    auto close = [this] {
        PlayUiSound("btn_click");
        if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::RewardClose.RaiseOn(*center);
    };
    if (Engine::Button* b = getBtn.Get())
        b->OnClick().AddListener([this] {
            PlayUiSound("btn_click");
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::RewardGet.RaiseOn(*center);
        });
    // Cancel and close share one handler, so they sound and post alike.
    if (Engine::Button* b = quitBtn.Get()) b->OnClick().AddListener(close);
    if (UI::CloseBtnBehaviour* c = closeBtn.Get()) c->OnClicked().AddListener(close);
}

void ExtraDiaView::SetContent(int coin, int diamond, int count, int countMax) {
    // Stored before the SetVideoPending call below, which would otherwise follow the previous
    // count.
    left = count;
    if (Engine::Text* t = coinText.Get()) t->SetText(std::to_string(coin));
    if (Engine::Text* t = diamondText.Get()) t->SetText(std::to_string(diamond));
    UiText::SetFormatted(countText.Get(), "extraDia.countValue", {std::to_string(count), std::to_string(countMax)});
    // New content also ends a pending state.
    SetVideoPending(false);
}

void ExtraDiaView::SetVideoPending(bool pending) {
    // With 4 left and no video pending the button is live; while pending, or at 0 or -1, it is
    // not.
    if (Engine::Button* b = getBtn.Get()) b->SetInteractable(!pending && left > 0);
}

}  // namespace Korvane
