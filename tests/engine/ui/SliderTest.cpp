// The slider: a press sets the value where it lands, a drag follows the finger, the fill and the handle show
// the value, and a slider that is not interactable takes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Template.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class SliderTest : public Testing::UiTest {
protected:
    // A 400-pixel slider whose left end is at design x 100, y 600 from the top.
    void SetUp() override {
        const Engine::Json node = Engine::Json::parse(R"({
          "name": "Music", "rect": true, "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "anchoredPosition": [100, -580], "sizeDelta": [400, 40],
          "components": [{"type": "Image"}, {"type": "Slider", "value": 0.5, "fill": "Fill", "handle": "Fill/Handle"}],
          "children": [{"name": "Fill", "rect": true, "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
            "components": [{"type": "Image", "imageType": "Filled", "raycastTarget": false}],
            "children": [{"name": "Handle", "rect": true, "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [40, 40]}]}]})");
        Engine::GameObject* go = Engine::TemplateLoader::InstantiateNode(node, canvasObject->GetTransform(), "test");
        ASSERT_NE(go, nullptr);
        slider = go->GetComponent<Engine::Slider>();
        ASSERT_NE(slider, nullptr);
        slider->OnValueChanged().AddListener([this](float v) { heard.push_back(v); });
        world.Step();
    }
    Engine::ScriptedInput pointer{W()};
    Engine::Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ATemplateSetsTheValueAndTheFillAndHandleShowIt) {
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    ASSERT_NE(slider->GetFill(), nullptr);
    EXPECT_FLOAT_EQ(slider->GetFill()->GetFillAmount(), 0.5f);
    ASSERT_NE(slider->GetHandle(), nullptr);
    EXPECT_FLOAT_EQ(slider->GetHandle()->GetTransform()->AsRect()->AnchorMin().x, 0.5f);
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1);
    EXPECT_FLOAT_EQ(slider->GetFill()->GetFillAmount(), 1);
    EXPECT_FLOAT_EQ(slider->GetHandle()->GetTransform()->AsRect()->AnchorMax().x, 1);
    slider->SetValue(1);
    EXPECT_EQ(heard, (std::vector<float>{1})) << "no second call for the same value";
}

TEST_F(SliderTest, APressSetsTheValueWhereItLandsAndADragFollowsTheFinger) {
    pointer.Press(Design(200, 600));  // a quarter of the way along
    world.Step();
    EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-3f);
    pointer.Move(Design(210, 600));   // a small move, under any drag threshold
    world.Step();
    EXPECT_NEAR(slider->GetValue(), 0.275f, 1e-3f);
    pointer.Move(Design(700, 600));   // past the right end
    world.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 1);
    pointer.Release();
    world.Step();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 1);
}

TEST_F(SliderTest, ASliderThatIsNotInteractableTakesNoPress) {
    slider->SetInteractable(false);
    pointer.Press(Design(150, 600));
    pointer.Move(Design(450, 600));
    pointer.Release();
    world.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
