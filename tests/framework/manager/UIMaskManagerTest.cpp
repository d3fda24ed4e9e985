// Raising and lowering a pop-up's mask: visibility and colour per kind, and the drawing order it sets.
#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/manager/UIMaskManager.h"
#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

// Raises and cancels the mask of a pop-up made from a template, then reads back the mask's state,
// its colour and the child order. The pop-up is created between two siblings, so a move to either
// end of the layer shows in the names. SetMaskWindow sets up the mask for the given kind and moves
// the pop-up last, where it is drawn on top; CancelMaskWindow hides the mask and moves the pop-up
// first. The last test puts the pop-up on a canvas and checks by raycast which object takes the
// pointer.
class UIMaskManagerTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        parent = W().CreateGameObject("Layer", nullptr, true);
        W().CreateGameObject("Sibling", parent->GetTransform(), true);
        popup = Engine::TemplateLoader::Instantiate("Prefab/Test/MaskedPanel", parent->GetTransform());
        W().CreateGameObject("LaterSibling", parent->GetTransform(), true);
        // Fatal, because popup is dereferenced on the next line; a fatal failure in SetUp also
        // keeps the test body from running.
        ASSERT_NE(popup, nullptr);
        mask = popup->Find("UIMask");
        image = mask->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
    }
    // Lists the names in sibling order, so the last one is drawn on top.
    std::vector<std::string> ChildNames(Engine::GameObject* go) {
        std::vector<std::string> names;
        for (int i = 0; i < go->ChildObjectCount(); ++i) names.push_back(go->ChildObject(i)->Name());
        return names;
    }
    UIMaskManager& Masks() { return *UIMaskManager::Instance(); }

    Engine::GameObject* parent = nullptr;
    Engine::GameObject* popup = nullptr;
    Engine::GameObject* mask = nullptr;
    Engine::Image* image = nullptr;
};

// The tolerance absorbs float rounding but is far below one 8-bit colour step, 1/255 or about
// 0.004, so a channel that is off by one step still fails.
void ExpectColor(Engine::Color actual, Engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

TEST_F(UIMaskManagerTest, EachKindSetsTheMaskAndPutsTheContentAboveIt) {
    // Matches none of the colours the kinds set, so finding it afterwards proves the image was
    // left untouched.
    const Engine::Color original{0.1f, 0.2f, 0.3f, 0.4f};
    struct Case {
        UIViewLucenyType kind;
        bool startActive;
        bool active;
        Engine::Color color;
        float scale;
    };
    // The first three kinds must switch a hidden mask on and colour it. Pentrate ends hidden from
    // either starting state and keeps the colour. Gaussian also stays hidden, but brings the scale
    // from 2 back to 1.
    const std::vector<Case> cases = {
        {UIViewLucenyType::Lucency, false, true, {1, 1, 1, 0}, 2},
        {UIViewLucenyType::Translucence, false, true, {220 / 255.f, 220 / 255.f, 220 / 255.f, 50 / 255.f}, 2},
        {UIViewLucenyType::ImPenterable, false, true, {50 / 255.f, 50 / 255.f, 50 / 255.f, 200 / 255.f}, 2},
        {UIViewLucenyType::Pentrate, true, false, original, 2},
        {UIViewLucenyType::Pentrate, false, false, original, 2},
        {UIViewLucenyType::Gaussian, false, false, original, 1},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const Case& c = cases[i];
        // The cases share one pop-up, so colour, scale, activity and position are reset each time.
        // Starting as first sibling makes the move to last place visible.
        image->SetColor(original);
        mask->GetTransform()->SetLocalScale({2, 2, 1});
        mask->SetActive(c.startActive);
        popup->GetTransform()->SetAsFirstSibling();

        Masks().SetMaskWindow(popup, c.kind);
        EXPECT_EQ(mask->ActiveSelf(), c.active);
        ExpectColor(image->GetColor(), c.color);
        EXPECT_FLOAT_EQ(mask->GetTransform()->GetLocalScale().x, c.scale);
        EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Sibling", "LaterSibling", "Popup"}));
        // UIDisplay has to follow UIMask, or the mask would be drawn over the content it belongs
        // to.
        EXPECT_EQ(ChildNames(popup), (std::vector<std::string>{"Decoration", "UIMask", "UIDisplay"}));
    }
}

TEST_F(UIMaskManagerTest, CancelSendsTheViewBackAndHidesTheMask) {
    Masks().SetMaskWindow(popup, UIViewLucenyType::Translucence);
    Masks().CancelMaskWindow(popup);
    EXPECT_FALSE(mask->ActiveSelf());
    // The pop-up goes from last to first while the siblings keep their order.
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Popup", "Sibling", "LaterSibling"}));
    // Already hidden: only the order changes.
    popup->GetTransform()->SetAsLastSibling();
    Masks().CancelMaskWindow(popup);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(popup->GetTransform()->GetSiblingIndex(), 0);
}

TEST_F(UIMaskManagerTest, AViewWithoutItsPanelsIsLeftAloneWithAnError) {
    Engine::GameObject* plain = W().CreateGameObject("Plain", parent->GetTransform(), true);
    // Put first on purpose: a raise would move it to the end, so index 0 below shows that the
    // refused call changed no order.
    plain->GetTransform()->SetAsFirstSibling();
    Masks().SetMaskWindow(plain, UIViewLucenyType::ImPenterable);
    EXPECT_TRUE(world.Log().Contains("Mask needs the children UIMask and UIDisplay: Plain"));
    EXPECT_EQ(plain->GetTransform()->GetSiblingIndex(), 0);
}

TEST_F(UIMaskManagerTest, AnInvisibleMaskStillTakesThePointerFromWhatLiesBelow) {
    Engine::GameObject* canvas = W().CreateGameObject("TestCanvas", nullptr, true);
    canvas->AddComponent<Engine::Canvas>();
    auto* events = canvas->AddComponent<Engine::EventSystem>();
    Engine::GameObject* below = W().CreateGameObject("Below", canvas->GetTransform(), true);
    // Anchors from 0 to 1 with no extra size stretch this image over the whole canvas, so it lies
    // under any point tested.
    below->GetRectTransform()->SetAnchorMin({0, 0});
    below->GetRectTransform()->SetAnchorMax({1, 1});
    below->GetRectTransform()->SetSizeDelta({0, 0});
    below->AddComponent<Engine::Image>();
    popup->GetTransform()->SetParent(canvas->GetTransform(), false);
    // Starts behind "Below", so SetMaskWindow has to raise the pop-up before its mask can take the
    // pointer.
    popup->GetTransform()->SetAsFirstSibling();
    mask->SetActive(false);
    world.Step();
    // A point the mask covers but the content does not; over the content, the hit would not tell
    // whether the mask works.
    const Engine::Vector2 outsideTheContent{360, 100};
    EXPECT_EQ(events->RaycastTop(outsideTheContent), below);

    Masks().SetMaskWindow(popup, UIViewLucenyType::Lucency);
    world.Step();
    // The mask is hit although its alpha is 0: being active and on top decides, not being visible.
    EXPECT_EQ(events->RaycastTop(outsideTheContent), mask);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);

    Masks().SetMaskWindow(popup, UIViewLucenyType::Pentrate);
    world.Step();
    // The pop-up is still the last sibling here, but with its mask inactive the pointer goes
    // through to the image behind it.
    EXPECT_EQ(events->RaycastTop(outsideTheContent), below);
}

}  // namespace
}  // namespace FrameworkTest
