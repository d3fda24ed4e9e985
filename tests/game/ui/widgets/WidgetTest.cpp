// The screens' small widgets on a bare canvas: the close button fires only for a press and a release both on it,
// a point image shows the sprite of its state with the blink flag on its animator, and a text link opens the
// address the settings hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"
#include "game/ui/widgets/TextLinkBehaviour.h"
#include "game/ui/widgets/UIPointBehaviour.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Vector2;
using Korvane::UI::CloseBtnBehaviour;
using Korvane::UI::UIPointBehaviour;

struct CloseCase {
    const char* name;
    std::vector<Vector2> path;  ///< design points from the canvas's top-left: press, moves, release at the last
    int clicks;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseButton : public Testing::UiTest, public ::testing::WithParamInterface<CloseCase> {};

// The button covers design (500, 100) to (596, 196); the backdrop under it takes every other press.
TEST_P(CloseButton, FiresOnlyForAPressAndAReleaseBothOnIt) {
    AddImage("Backdrop", 0, 0, 720, 1280);
    auto* button = AddImage("Close", 500, 100, 96, 96)->GetGameObject()->AddComponent<CloseBtnBehaviour>();
    int clicks = 0;
    button->OnClicked().AddListener([&] { ++clicks; });
    W().Step();
    Engine::ScriptedInput input(W());
    const auto& path = GetParam().path;
    input.Press(Design(path.front().x, path.front().y));
    W().Step();
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        input.Move(Design(path[i].x, path[i].y));
        W().Step();
    }
    input.Release(Design(path.back().x, path.back().y));
    W().Step();
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_FALSE(button->PointerIn());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CloseButton,
    ::testing::Values(CloseCase{"PressedAndReleasedOnIt", {{548, 148}, {552, 150}, {550, 152}}, 1},
                      CloseCase{"DraggedOffAndReleasedOutside", {{548, 148}, {560, 180}, {600, 260}, {620, 300}}, 0},
                      CloseCase{"DraggedOffAndBackBeforeTheRelease", {{548, 148}, {620, 300}, {550, 150}}, 0},
                      CloseCase{"ReleasedOutsideWithNoMoveBetween", {{548, 148}, {620, 300}}, 0},
                      CloseCase{"PressedOutsideAndReleasedOnIt", {{400, 148}, {548, 148}}, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct PointCase {
    int state;
    bool blink;
    const char* sprite;  ///< resource path shown afterwards
};

class PointImage : public Testing::UiTest {
protected:
    UIPointBehaviour* MakePoint(const char* disabled = "point_cp_disabled") {
        Engine::GameObject* go = AddImage("Point", 10, 10, 36, 44)->GetGameObject();
        animator = go->AddComponent<Engine::Animator>();
        animator->SetController("Animation/UI/point_anim");
        // The names are set as a template would, before the creation hooks run.
        W().BeginBuild();
        auto* point = go->AddComponent<UIPointBehaviour>();
        point->NormalPath = "point_cp_normal";
        point->ActivePath = "point_cp_active";
        point->DisablePath = disabled;
        W().EndBuild();
        image = go->GetComponent<Engine::Image>();
        return point;
    }
    std::string Shown() const { return image->GetSprite() ? image->GetSprite()->ResourcePath() : "(none)"; }
    Engine::Animator* animator = nullptr;
    Engine::Image* image = nullptr;
};

TEST_F(PointImage, ShowsTheSpriteOfEachStateAndSetsTheBlinkFlag) {
    UIPointBehaviour* point = MakePoint();
    EXPECT_EQ(Shown(), "Art/Icon/UI/point_cp_normal");
    for (const PointCase& c : {PointCase{1, true, "Art/Icon/UI/point_cp_active"},
                               PointCase{-1, false, "Art/Icon/UI/point_cp_disabled"},
                               PointCase{0, true, "Art/Icon/UI/point_cp_normal"},
                               PointCase{2, false, "Art/Icon/UI/point_cp_disabled"}}) {
        point->SetState(c.state, c.blink);
        EXPECT_EQ(Shown(), c.sprite) << "state " << c.state;
        EXPECT_EQ(animator->GetInteger(UIPointBehaviour::AnimatorState), c.blink ? 1 : 0) << "state " << c.state;
        // A blinking point fades and comes back; a still one stays opaque.
        float lowest = 1;
        for (int frame = 0; frame < 60; ++frame) {
            W().Step();
            lowest = std::min(lowest, image->GetColor().a);
        }
        if (c.blink) EXPECT_LT(lowest, 0.5f) << "state " << c.state;
        else EXPECT_FLOAT_EQ(lowest, 1) << "state " << c.state;
    }
}

TEST_F(PointImage, AStateWithoutASpriteNameShowsTheNormalSprite) {
    UIPointBehaviour* point = MakePoint("");
    point->SetState(1, false);
    point->SetState(-1, false);
    EXPECT_EQ(point->PathFor(-1), "");
    EXPECT_EQ(Shown(), "Art/Icon/UI/point_cp_normal");
}

class TextLink : public Testing::UiTest {};

// The address is one the opener refuses, so that the attempt shows in the log at once and no browser starts.
TEST_F(TextLink, ATapOnALinkOpensTheAddressInTheSettingsAndATapBesideItNothing) {
    Engine::Settings::SetString(Korvane::UI::TextLinkBehaviour::WebsiteSetting, "ftp://makers.example/");
    auto* rt = AddRect("Label", 100, 200, 500, 80);
    auto* label = rt->GetGameObject()->AddComponent<Engine::Text>();
    label->SetFontSize(40);
    label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    label->SetText("Made by <link=site>Korvane</link>      ");
    rt->GetGameObject()->AddComponent<Korvane::UI::TextLinkBehaviour>();
    W().Step();
    const Engine::TextMesh& mesh = label->GetMesh();
    ASSERT_EQ(mesh.links.size(), 1u);
    auto centreOf = [&](int glyph) {
        const auto& g = mesh.glyphs[size_t(glyph)];
        return Vector2(rt->TransformPoint(Engine::Vector3{(g.corners[0].x + g.corners[1].x) / 2, rt->GetRect().Center().y, 0}));
    };
    const std::string opened = "Not opening \"ftp://makers.example/\": only http and https addresses are opened";
    Engine::ScriptedInput input(W());
    input.Tap(centreOf(1));  // on "a" of "Made"
    W().Step();
    EXPECT_EQ(world.Log().Count(opened), 0);
    input.Tap(centreOf(mesh.links[0].firstGlyph + 2));
    W().Step();
    EXPECT_EQ(world.Log().Count(opened), 1);
}

}  // namespace
