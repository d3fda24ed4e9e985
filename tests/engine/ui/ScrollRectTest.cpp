// Scroll views: drags move the content along the allowed axes, the three movement types, the normalized
// position, value-changed listeners, and a subclass extending the drag hooks.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::ScrollRect;
using Engine::Vector2;

class ScrollRectTest : public Testing::UiTest {
protected:
    // A 300 x 400 view with a 300 x 1000 content anchored at its top.
    template <class T = ScrollRect>
    T* MakeList(ScrollRect::MovementType movement) {
        view = AddImage("View", 0, 0, 300, 400);
        auto* scroll = view->GetGameObject()->AddComponent<T>();
        content = W().CreateGameObject("Content", view, true)->GetTransform()->AsRect();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(movement);
        scroll->SetInertia(false);
        W().Step();
        return scroll;
    }
    Engine::ScriptedInput input{W()};
    Engine::RectTransform* view = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentOnlyAlongTheAllowedAxis) {
    MakeList(ScrollRect::MovementType::Unrestricted);
    input.Press(Design(150, 300));
    input.Move(Design(120, 250));
    input.Move(Design(100, 200));  // 50 px left and 100 px up
    W().Step();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100);
    input.Release();
    W().Step();
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEndsWhileElasticOvershootsAndSpringsBack) {
    auto* scroll = MakeList(ScrollRect::MovementType::Clamped);
    input.Press(Design(150, 100));
    input.Move(Design(150, 120));
    input.Move(Design(150, 300));  // pulling the top of the list down: past its start
    W().Step();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    input.Move(Design(150, -1000));  // far up: stops with the bottom of the content at the bottom of the view
    W().Step();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600);
    input.Release();
    W().Step();

    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    content->SetAnchoredPosition({0, 0});
    input.Press(Design(150, 100));
    input.Move(Design(150, 120));
    input.Move(Design(150, 300));
    W().Step();
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, -1);   // it follows the finger past the end...
    EXPECT_GT(pulled, -200); // ...but less than the finger moved
    input.Release();
    world.Advance(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, TheMouseWheelScrollsTheListUnderThePointerWithinItsEnds) {
    MakeList(ScrollRect::MovementType::Clamped);
    input.Scroll(Design(150, 200), {0, -2});  // towards the user: further down the list
    W().Step();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 80);
    input.Scroll(Design(150, 200), {0, 5});
    input.Scroll(Design(600, 200), {0, -5});  // not over the list
    W().Step();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTheBottomEndToTheTopEnd) {
    auto* scroll = MakeList(ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-4f);  // content top at the view top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->AnchoredPosition().y, 450, 0.01f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, ValueChangedListenersHearEachFrameTheContentMoved) {
    auto* scroll = MakeList(ScrollRect::MovementType::Unrestricted);
    std::vector<float> heard;
    scroll->OnValueChanged().AddListener([&](Vector2 p) { heard.push_back(p.y); });
    W().Step();
    EXPECT_TRUE(heard.empty());
    content->SetAnchoredPosition({0, 300});
    W().Step();
    W().Step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.5f, 1e-4f);
}

// The aiming pad's shape: the base moves the content, then the subclass pulls it back onto a rim.
class RimScroll : public ScrollRect {
public:
    int begins = 0, ends = 0;
    void OnBeginDrag(Engine::PointerEventData& e) override {
        ScrollRect::OnBeginDrag(e);
        ++begins;
    }
    void OnDrag(Engine::PointerEventData& e) override {
        ScrollRect::OnDrag(e);
        Vector2 p = GetContent()->AnchoredPosition();
        if (p.Magnitude() > 50) GetContent()->SetAnchoredPosition(p.Normalized() * 50);
    }
    void OnEndDrag(Engine::PointerEventData& e) override {
        ScrollRect::OnEndDrag(e);
        ++ends;
        SetNormalizedPosition({0.5f, 0.5f});
    }
};

TEST_F(ScrollRectTest, ASubclassExtendsTheDragSteps) {
    view = AddImage("Pad", 100, 100, 300, 300);
    auto* pad = view->GetGameObject()->AddComponent<RimScroll>();
    content = AddRect("Knob", 0, 0, 60, 60, view);
    content->SetAnchorMin({0.5f, 0.5f});
    content->SetAnchorMax({0.5f, 0.5f});
    content->SetPivot({0.5f, 0.5f});
    content->SetAnchoredPosition({0, 0});
    pad->SetContent(content);
    pad->SetMovementType(ScrollRect::MovementType::Unrestricted);
    pad->SetInertia(false);
    W().Step();
    input.Press(Design(250, 250));
    input.Move(Design(270, 250));
    input.Move(Design(350, 250));  // 100 px right: pulled back to 50
    W().Step();
    EXPECT_EQ(pad->begins, 1);
    EXPECT_NEAR(content->AnchoredPosition().x, 50, 0.01f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
    input.Release();
    W().Step();
    EXPECT_EQ(pad->ends, 1);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 0.01f);  // reset to the middle
}

}  // namespace
