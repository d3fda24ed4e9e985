// The immediate-mode overlay: buttons answer a press and release inside them, in GUI space (y down).
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UIRuntime.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class Panel : public Engine::Component {
public:
    int clicks = 0;
protected:
    void OnGUI() override {
        Engine::Overlay::Label({10, 10, 300, 40}, "debug", 20);
        if (Engine::Overlay::Button({100, 100, 200, 80}, "Go", 20)) ++clicks;
    }
};

class OverlayTest : public Testing::UiTest {};

TEST_F(OverlayTest, ButtonsReportAPressAndReleaseInsideThemForOneFrame) {
    auto* panel = W().CreateGameObject("Debug")->AddComponent<Panel>();
    Engine::ScriptedInput input(W());
    W().Step();
    // GUI (200, 140) is screen (200, 1280 - 140).
    input.Tap({200, 1140});
    W().Step();
    EXPECT_EQ(panel->clicks, 1);
    W().Step();
    EXPECT_EQ(panel->clicks, 1);
    input.Press({200, 1140});
    input.Release({600, 1140});  // left the button before letting go
    W().Step();
    input.Tap({200, 600});
    W().Step();
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(Engine::UIRuntime::For(W()).OverlayCommands().size(), 2u);  // this frame's only
}

TEST_F(OverlayTest, TheOverlayDrawsOverTheUi) {
    AddImage("Cover", 0, 0, 720, 1280)->GetGameObject()->GetComponent<Engine::Image>()->SetColor({0, 0, 1});
    auto* panel = W().CreateGameObject("Debug")->AddComponent<Panel>();
    (void)panel;
    auto device = Engine::RenderDevice::CreateOffscreen(720, 1280);
    W().Step();
    Engine::SceneRenderer::Render(W(), *device);
    const Engine::Color c = device->PixelAt(105, 105);  // inside the button, away from its label
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.b, 0.5f);
    const Engine::Color outside = device->PixelAt(500, 500);
    EXPECT_GT(outside.b, 0.9f);
}

}  // namespace
