#pragma once
// A headless world with one 720 x 1280 canvas and helpers to put rectangles and widgets on it.
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessWorld.h"

namespace Testing {

class UiTest : public WorldTest {
protected:
    UiTest() {
        Engine::Screen::Reset();
        canvasObject = W().CreateGameObject("Canvas", nullptr, true);
        canvasObject->SetTag("UICanvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
    }
    ~UiTest() override { Engine::Screen::Reset(); }

    /// A rectangle whose top-left corner sits at (x, y) design pixels from the parent's top-left.
    Engine::RectTransform* AddRect(const std::string& name, float x, float y, float w, float h,
                                   Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = W().CreateGameObject(name, parent ? parent : canvasObject->GetTransform(), true);
        auto* rt = go->GetTransform()->AsRect();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({x, -y});
        rt->SetSizeDelta({w, h});
        return rt;
    }
    /// The same with a raycast-target image on it.
    Engine::RectTransform* AddImage(const std::string& name, float x, float y, float w, float h,
                                    Engine::Transform* parent = nullptr) {
        auto* rt = AddRect(name, x, y, w, h, parent);
        rt->GetGameObject()->AddComponent<Engine::Image>();
        return rt;
    }
    /// Screen point (lower-left origin) of a design point given from the canvas's top-left.
    static Engine::Vector2 Design(float x, float yFromTop) { return {x, 1280 - yFromTop}; }

    Engine::GameObject* canvasObject = nullptr;
};

}  // namespace Testing
