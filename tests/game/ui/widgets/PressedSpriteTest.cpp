// A button's pressed picture: held, the face shows the pressed sprite and its label sinks; whatever ends the
// hold (a release, the button turning non-interactable, the button hidden) brings the normal sprite back with
// the label where it was, also when the screen changed the sprite since the template set it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/content/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameModule.h"
#include "game/ui/widgets/PressedSpriteBehaviour.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Korvane::UI::PressedSpriteBehaviour;

struct HoldEnd {
    const char* name;
    std::function<void(Engine::ScriptedInput&, Engine::GameObject* button)> end;
};
void PrintTo(const HoldEnd& c, std::ostream* os) { *os << c.name; }

class PressedSprite : public Testing::UiTest, public ::testing::WithParamInterface<HoldEnd> {
protected:
    PressedSprite() { Korvane::RegisterGameComponents(); }

    Engine::GameObject* MakeButton() {
        const Engine::Json node = Engine::Json::parse(R"({
          "name": "Btn", "rect": true, "sizeDelta": [240, 104], "anchoredPosition": [0, -200],
          "components": [
            {"type": "Image", "sprite": "Art/Icon/UI/btn_gold", "imageType": "Sliced", "raycastTarget": true},
            {"type": "Button"},
            {"type": "PressedSpriteBehaviour", "pressedSprite": "Art/Icon/UI/btn_gold_pressed",
             "label": "Label", "labelDrop": 4}],
          "children": [{"name": "Label", "rect": true, "anchoredPosition": [0, 4], "sizeDelta": [200, 60]}]})");
        return Engine::TemplateLoader::InstantiateNode(node, canvasObject->GetTransform(), "test button");
    }
    static std::string SpriteName(Engine::GameObject* button) {
        const Engine::SpritePtr s = button->GetComponent<Engine::Image>()->GetSprite();
        return s ? s->Name() : "none";
    }
    static float LabelY(Engine::GameObject* button) {
        return button->Find("Label")->GetTransform()->AsRect()->AnchoredPosition().y;
    }
};

TEST_P(PressedSprite, ShowsWhileHeldAndGivesTheScreensSpriteBackWhenTheHoldEnds) {
    Engine::GameObject* button = MakeButton();
    ASSERT_NE(button, nullptr);
    W().Step();
    // The screen puts its own face on the button after the template made it.
    button->GetComponent<Engine::Image>()->SetSprite(Engine::Sprites::Load("Art/Icon/UI/btn_leaf"));
    W().Step();
    ASSERT_EQ(SpriteName(button), "btn_leaf");

    Engine::ScriptedInput input(W());
    input.Press(*Engine::ScriptedInput::CentreOf(button));
    W().Step();
    EXPECT_EQ(SpriteName(button), "btn_gold_pressed");
    EXPECT_FLOAT_EQ(LabelY(button), 0) << "the label sinks with the face";
    EXPECT_TRUE(button->GetComponent<PressedSpriteBehaviour>()->ShowsPressed());

    GetParam().end(input, button);
    W().Step();
    button->SetActive(true);
    W().Step();
    EXPECT_EQ(SpriteName(button), "btn_leaf");
    EXPECT_FLOAT_EQ(LabelY(button), 4) << "the label is back where the template put it";
    EXPECT_FALSE(button->GetComponent<PressedSpriteBehaviour>()->ShowsPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Holds, PressedSprite,
    ::testing::Values(
        HoldEnd{"Released", [](Engine::ScriptedInput& in, Engine::GameObject*) { in.Release(); }},
        HoldEnd{"MadeNonInteractable",
                [](Engine::ScriptedInput&, Engine::GameObject* b) { b->GetComponent<Engine::Button>()->SetInteractable(false); }},
        HoldEnd{"HiddenAndShownAgain", [](Engine::ScriptedInput&, Engine::GameObject* b) { b->SetActive(false); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
