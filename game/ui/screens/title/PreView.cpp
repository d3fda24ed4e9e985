#include "game/ui/screens/title/PreView.h"

#include "framework/core/IViewEventCenter.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

void PreView::Awake() {
    BaseGameView::Awake();
    startBtn = FindComponent<Engine::Button>("StartBtn");
    // The button is a child of the view and goes with it, so `this` outlives every click.
    if (Engine::Button* b = startBtn.Get()) b->OnClick().AddListener([this] { PressStart(); });
}

void PreView::PressStart() {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
    // The controller closes the title on the first "home.enter" only, so a double tap needs no guard here.
    if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::HomeEnter.RaiseOn(*center);
}

}  // namespace Korvane
