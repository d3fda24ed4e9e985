#pragma once
// A headless world with the game's components registered and a screen canvas tagged "UIUpperCanvas", as the UI
// root leaves it, for the toasts.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "framework/core/UIRoot.h"
#include "game/GameModule.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"

namespace UiTesting {

class ToastTest : public ::testing::Test {
protected:
    explicit ToastTest(Testing::HeadlessWorldOptions options = {}) : world(options) {
        Korvane::RegisterGameComponents();
    }
    // The registration binds the facade and the centres process-wide, and the toasts' texts make the language
    // table: later tests expect none of them.
    ~ToastTest() override {
        Korvane::UIFrameWork::UIRoot::Release();
        Korvane::BattleUi::Reset();
        Korvane::ComponentProvider::Reset();
    }

    Engine::World& W() { return world.World(); }

    /// A screen canvas tagged "UIUpperCanvas", as the UI root finds it.
    Engine::GameObject* MakeUpperCanvas() { return Testing::MakeUpperCanvas(W()); }

    static float Y(const Engine::Component* c) { return c->GetGameObject()->GetRectTransform()->AnchoredPosition().y; }

    Testing::HeadlessWorld world;
};

}  // namespace UiTesting
