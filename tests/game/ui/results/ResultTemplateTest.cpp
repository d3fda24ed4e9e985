// The stage result templates as a finger meets them: each button is the top-most hit at its centre and says
// what it does, no point of the screen reaches what lies under the screen, and every image shows one of our
// pictures, which loads.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRuntime.h"
#include "framework/core/UIRoot.h"
#include "game/GameModule.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

struct ResultCase {
    const char* name;
    const char* resource;
    const char* continuePath;
    const char* backPath;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultTemplate : public Testing::UiTest, public ::testing::WithParamInterface<ResultCase> {
protected:
    ResultTemplate() { Korvane::RegisterGameComponents(); }
    // The registration binds the facade and the centres process-wide, and the screens' labels make the language
    // table: later tests expect none of them.
    ~ResultTemplate() override {
        Korvane::UIFrameWork::UIRoot::Release();
        Korvane::BattleUi::Reset();
        Korvane::ComponentProvider::Reset();
    }

    static bool Within(const Engine::GameObject* hit, const Engine::GameObject* root) {
        for (const Engine::GameObject* g = hit; g; g = g->ParentObject())
            if (g == root) return true;
        return false;
    }
    /// Every picture the template names; an image with none (a flat rectangle) is listed in bare, the backdrop
    /// aside.
    static void Sprites(const Engine::Json& node, std::vector<std::string>& out, std::vector<std::string>& bare) {
        for (const auto& c : node.value("components", Engine::Json::array())) {
            for (const char* field : {"sprite", "pressedSprite"})
                if (c.contains(field)) out.push_back(c[field].get<std::string>());
            if (c.value("type", "") == "Image" && !c.contains("sprite") && node.value("name", "") != "Backdrop")
                bare.push_back(node.value("name", ""));
        }
        for (const auto& child : node.value("children", Engine::Json::array())) Sprites(child, out, bare);
    }
};

TEST_P(ResultTemplate, ButtonsAreOnTopAndTheScreenTakesEveryOtherTap) {
    const ResultCase& c = GetParam();
    // A live button under the screen, where a tap that got through would land.
    Engine::GameObject* under = AddImage("Under", 0, 0, 720, 1280)->GetGameObject();
    Engine::GameObject* view = Engine::TemplateLoader::Instantiate(c.resource, canvasObject->GetTransform());
    ASSERT_NE(view, nullptr);
    W().Step();
    const Engine::UIRuntime& ui = Engine::UIRuntime::For(W());

    struct Expect {
        const char* path;
        const char* label;
    };
    for (const Expect& e : {Expect{c.continuePath, "继续"}, Expect{c.backPath, "返回"}}) {
        Engine::GameObject* button = view->Find(e.path);
        ASSERT_NE(button, nullptr) << e.path;
        ASSERT_NE(button->GetComponent<Engine::Button>(), nullptr) << e.path;
        const auto centre = Engine::ScriptedInput::CentreOf(button);
        ASSERT_TRUE(centre.has_value());
        EXPECT_TRUE(Within(ui.Raycast(*centre), button)) << e.path << " is covered at its centre";
        Engine::Text* label = button->GetComponentInChildren<Engine::Text>();
        ASSERT_NE(label, nullptr) << e.path;
        EXPECT_EQ(label->GetText(), e.label);
    }
    for (float x = 4; x < 720; x += 44)
        for (float y = 4; y < 1280; y += 44) {
            Engine::GameObject* hit = ui.Raycast(Design(x, y));
            ASSERT_TRUE(Within(hit, view)) << "a tap at design (" << x << ", " << y << ") reached "
                                           << (hit == under ? "the screen under it" : "nothing");
        }

    const auto json = W().GetResources().LoadJson(c.resource);
    ASSERT_TRUE(json.has_value());
    std::vector<std::string> sprites, bare;
    Sprites(*json, sprites, bare);
    EXPECT_TRUE(bare.empty()) << "an image with no picture: " << bare.front();
    for (const std::string& s : sprites) EXPECT_NE(Engine::Sprites::Load(s), nullptr) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ResultTemplate,
    ::testing::Values(ResultCase{"StageClear", "Prefab/UI/StageClearView", "Main/Content/BtnHub/ContinueBtn",
                                 "Main/Content/BtnHub/BackBtn"},
                      ResultCase{"StageFail", "Prefab/UI/StageFailView", "Main/BtnHub/ContinueBtn", "Main/BtnHub/BackBtn"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
