// Widgets built from templates, the dropdown's open list, images and canvas groups.
#include <gtest/gtest.h>

#include <limits>

#include "engine/content/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Json;

// Runs engine widgets in a headless world and checks what a player would see: sizes, text, tints
// and the objects a tap creates or removes. Widgets come from a JSON template or are added by the
// fixture's helpers. Tests that use the pointer script a tap or press, then step the world so that
// it is handled, and read the widget or look for objects by path afterwards. Setter tests read the
// result straight after the call instead. Each test gets its own world and canvas from the
// fixture.
class WidgetTest : public Testing::UiTest {
protected:
    // Built from W(), so it relies on the base fixture, and with it the world, being constructed
    // first.
    Engine::ScriptedInput input{W()};
};

TEST_F(WidgetTest, TemplatesWireWidgetsByPathAndReadTheirFields) {
    const Json node = Json::parse(R"({
      "name": "Panel", "rect": true, "sizeDelta": [400, 300],
      "components": [ {"type": "CanvasGroup", "alpha": 0.5}, {"type": "ToggleGroup", "allowSwitchOff": true} ],
      "children": [
        {"name": "Icon", "rect": true, "components": [
          {"type": "Image", "sprite": "Art/Gallery/gem", "nativeSize": true, "imageType": "Filled", "fillAmount": 1.7, "color": "#FF000080"}]},
        {"name": "Label", "rect": true, "components": [
          {"type": "Text", "text": "你好 <color=#00FF00>hi</color>", "fontSize": 40, "alignment": "LowerRight", "wrap": false}]},
        {"name": "Check", "rect": true, "components": [
          {"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "", "graphic": "Icon"}]}
      ]})");
    Engine::GameObject* panel = Engine::TemplateLoader::InstantiateNode(node, canvasObject->GetTransform(), "test");
    ASSERT_NE(panel, nullptr);
    auto* icon = panel->Find("Icon")->GetComponent<Engine::Image>();
    ASSERT_NE(icon->GetSprite(), nullptr);
    // nativeSize must replace whatever size the rectangle had with the sprite's pixel size; the
    // template gives Icon no sizeDelta of its own.
    EXPECT_EQ(icon->GetTransform()->AsRect()->GetRect().Size(), icon->GetSprite()->PixelSize());
    EXPECT_EQ(icon->GetType(), Engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(icon->GetFillAmount(), 1);  // clamped
    // The last two hex digits of the colour are alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(icon->GetColor().a, 128 / 255.0f, 1e-4f);
    auto* label = panel->Find("Label")->GetComponent<Engine::Text>();
    EXPECT_EQ(label->GetFontSize(), 40);
    EXPECT_EQ(label->GetAlignment(), Engine::TextAnchor::LowerRight);
    // "wrap": false in the template turns into the Overflow mode.
    EXPECT_EQ(label->GetHorizontalOverflow(), Engine::Text::HorizontalOverflow::Overflow);
    auto* toggle = panel->Find("Check")->GetComponent<Engine::Toggle>();
    EXPECT_EQ(toggle->GetGroup(), panel->GetComponent<Engine::ToggleGroup>());
    // Icon is a sibling of Check, not a child, so the path in "graphic" has to be resolved from
    // the template's root. It also has to yield the Image on that object, not the object itself.
    EXPECT_EQ(toggle->GetGraphic(), icon);
    // Label has no group of its own; the 0.5 comes from the CanvasGroup on Panel above it.
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(panel->Find("Label")), 0.5f);
}

TEST_F(WidgetTest, DropdownOpensItsListAsAChildAndAChoiceClosesIt) {
    auto* rt = AddImage("Choice", 100, 100, 300, 60);
    auto* caption = AddRect("Label", 0, 0, 300, 60, rt)->GetGameObject()->AddComponent<Engine::Text>();
    auto* dropdown = rt->GetGameObject()->AddComponent<Engine::Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"Meadow", "Forest", "Desert"});
    std::vector<int> changes;
    dropdown->OnValueChanged().AddListener([&](int v) { changes.push_back(v); });
    // The caption is read only after a frame has passed. With no value set, it shows option 0.
    W().Step();
    EXPECT_EQ(caption->GetText(), "Meadow");

    input.TapAt("Canvas/Choice");
    W().Step();
    Engine::GameObject* list = W().Find("Canvas/Choice/Dropdown List");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetComponent<Engine::ScrollRect>(), nullptr);
    auto* content = list->GetComponent<Engine::ScrollRect>()->GetContent();
    ASSERT_EQ(content->ChildCount(), 3);

    // Item objects are named by index and option text, so the third option is "Item 2: Desert" and
    // choosing it must give value 2.
    input.TapAt("Canvas/Choice/Dropdown List/Viewport/Content/Item 2: Desert");
    W().Step();
    EXPECT_EQ(dropdown->GetValue(), 2);
    EXPECT_EQ(caption->GetText(), "Desert");
    // One entry proves that the choice notified once, and that neither adding the options nor
    // opening the list notified at all.
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(W().Find("Canvas/Choice/Dropdown List"), nullptr);

    // Open again and click elsewhere: the blocker closes it without a change.
    input.TapAt("Canvas/Choice");
    W().Step();
    ASSERT_NE(W().Find("Canvas/Choice/Dropdown List"), nullptr);
    // Design turns this into screen point (600, 80). Choice spans x 100 to 400 and y 100 to 160
    // from the top, so the tap lands well outside it.
    input.Tap(Design(600, 1200));
    W().Step();
    EXPECT_EQ(W().Find("Canvas/Choice/Dropdown List"), nullptr);
    // The blocker sits directly under the canvas, outside the list, so the list's removal alone
    // would not prove that it is gone too.
    EXPECT_EQ(W().Find("Canvas/Blocker"), nullptr);
    EXPECT_EQ(changes, std::vector<int>{2});
}

// A ratio gone wrong upstream (0 / 0, x / 0) must neither reach the fill geometry nor flood the log.
TEST_F(WidgetTest, AFillAmountThatIsNotFiniteIsClampedAndWarnedOnce) {
    // given goes into SetFillAmount, drawn is what GetFillAmount must return afterwards.
    struct Case {
        float given;
        float drawn;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* bar = AddImage("Bar", 0, 0, 100, 20)->GetGameObject()->GetComponent<Engine::Image>();
    bar->SetType(Engine::Image::Type::Filled);
    // Infinities go to the nearer end of 0..1 and NaN, which has no nearer end, goes to 0. The
    // ordinary 0.25 shows that a good value still passes after bad ones, and the second NaN gives
    // the warning a chance to repeat.
    for (const Case& c : {Case{nan, 0}, Case{inf, 1}, Case{-inf, 0}, Case{0.25f, 0.25f}, Case{nan, 0}}) {
        bar->SetFillAmount(c.given);
        EXPECT_EQ(bar->GetFillAmount(), c.drawn) << c.given;
    }
    int warnings = 0;
    // A result of 0 from find means that the entry starts with this text, which includes the
    // object's name. Four of the five values fed are not finite, yet one entry is expected.
    for (const Engine::LogEntry& e : world.Log().Entries())
        if (e.text.find("Image Bar: fill amount") == 0) ++warnings;
    EXPECT_EQ(warnings, 1) << "one warning for the image, however often it is fed";
}

TEST_F(WidgetTest, SetValueClampsAndOnlyNotifiesOnChange) {
    auto* dropdown = AddImage("D", 0, 0, 100, 40)->GetGameObject()->AddComponent<Engine::Dropdown>();
    dropdown->AddOptions({"a", "b"});
    int calls = 0;
    dropdown->OnValueChanged().AddListener([&](int) { ++calls; });
    // With two options the highest index is 1, so 5 becomes 1. That is a change from 0 and
    // accounts for the single call; setting 1 again changes nothing, and the last setter moves the
    // value to 0 silently.
    dropdown->SetValue(5);
    EXPECT_EQ(dropdown->GetValue(), 1);
    dropdown->SetValue(1);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dropdown->GetValue(), 0);
}

TEST_F(WidgetTest, ButtonTintFollowsPressAndInteractableWithoutTouchingItsColour) {
    auto* rt = AddImage("B", 0, 0, 200, 100);
    auto* image = rt->GetGameObject()->GetComponent<Engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* button = rt->GetGameObject()->AddComponent<Engine::Button>();
    W().Step();
    // The state shows in the tint, a value kept apart from the image's colour. The last check
    // relies on this: the colour set above must come through every state unchanged.
    EXPECT_EQ(image->GetTint(), button->GetColors().normal);
    // The centre of the 200 x 100 button; as a screen point it is (100, 1230).
    input.Press(Design(100, 50));
    W().Step();
    EXPECT_EQ(image->GetTint(), button->GetColors().pressed);
    input.Release();
    // The release gets a frame of its own, so the press is over before the group is added and the
    // disabled tint is checked by itself.
    W().Step();
    auto* group = canvasObject->AddComponent<Engine::CanvasGroup>();
    group->SetInteractable(false);
    W().Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(image->GetTint(), button->GetColors().disabled);
    EXPECT_EQ(image->GetColor(), (Engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

// A selectable keeps the canvas groups' verdict between frames: each change that can alter it must reach the
// button at once, the ones a walk up the parents finds (settings, groups added, enabled, removed, parents).
TEST_F(WidgetTest, AButtonFollowsEveryChangeOfTheGroupsAboveIt) {
    auto* outer = AddRect("Outer", 0, 0, 400, 400);
    auto* inner = AddRect("Inner", 0, 0, 400, 400, outer);
    auto* rt = AddImage("B", 0, 0, 200, 100, inner);
    auto* image = rt->GetGameObject()->GetComponent<Engine::Image>();
    auto* button = rt->GetGameObject()->AddComponent<Engine::Button>();
    // A non-interactable group that is not above the button. The assertion below shows that it has
    // no effect until the button is moved under it.
    auto* elsewhere = AddRect("Elsewhere", 0, 0, 10, 10);
    auto* closed = elsewhere->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    closed->SetInteractable(false);
    W().Step();
    ASSERT_TRUE(button->IsInteractable());

    // Checks both halves of each change: the button's answer before any frame has run, then the
    // tint after one step. The steps build on each other, so their order matters: each starts from
    // the state the previous one left.
    auto expect = [&](bool interactable, const char* after) {
        EXPECT_EQ(button->IsInteractable(), interactable) << "asked at once, after " << after;
        W().Step();
        EXPECT_EQ(image->GetTint(), interactable ? button->GetColors().normal : button->GetColors().disabled)
            << "tint at the next frame, after " << after;
    };
    auto* group = outer->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    expect(true, "an interactable group added above");
    group->SetInteractable(false);
    expect(false, "the group made non-interactable");
    group->SetEnabled(false);
    expect(true, "the group disabled");
    group->SetEnabled(true);
    expect(false, "the group enabled again");
    // This group sits between the button and the outer one and is itself interactable. While it
    // ignores its parents, the outer group's refusal no longer reaches the button.
    auto* shield = inner->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    shield->SetIgnoreParentGroups(true);
    expect(true, "a group below it that ignores its parents");
    shield->SetIgnoreParentGroups(false);
    expect(false, "that group heeding its parents again");
    Engine::Destroy(group);
    // Destruction gets a frame to take effect, so here the "at once" check inside expect runs
    // after the component has gone.
    W().Step();
    expect(true, "the non-interactable group destroyed");
    // The inner group moves along with its rectangle and heeds its parents by now, so the refusal
    // of the group on Elsewhere passes through it.
    inner->SetParent(elsewhere, false);
    expect(false, "moved under another non-interactable group");
    closed->SetInteractable(true);
    expect(true, "that group made interactable");
}

}  // namespace
