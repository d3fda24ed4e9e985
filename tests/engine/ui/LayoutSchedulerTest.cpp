// The Layout phase lays out only what changed: after any change the rectangles equal what the full walk
// (LayoutSystem::Rebuild, which the phase used to run every frame) gives, and idle frames do no layout.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutScheduler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRuntime.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Vector2;

struct Placed {
    const Engine::RectTransform* rt;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    bool operator==(const Placed&) const = default;
};

class LayoutSchedulerTest : public Testing::UiTest {
protected:
    LayoutSchedulerTest() {
        // A column of a title, a row (icon and number) and a wrapped body, sized to its content; and a grid.
        column = AddRect("Column", 20, 40, 400, 10);
        auto* v = column->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        v->SetPadding({8, 8, 6, 6});
        v->SetSpacing(4);
        v->SetChildControlHeight(true);
        v->SetChildControlWidth(true);
        v->SetChildForceExpandWidth(true);
        column->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        title = AddText("Title", "Stage 12", column);
        row = AddRect("Row", 0, 0, 300, 50, column);
        auto* h = row->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        h->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
        h->SetSpacing(4);
        h->SetChildControlWidth(true);
        h->SetChildControlHeight(true);
        icon = AddRect("Icon", 0, 0, 40, 40, row)->GetGameObject()->AddComponent<Engine::LayoutElement>();
        icon->SetPreferredWidth(40);
        icon->SetPreferredHeight(40);
        number = AddText("Number", "13", row);
        body = AddText("Body", "a line long enough that it has to wrap onto more than one line here", column);
        body->SetHorizontalOverflow(Engine::Text::HorizontalOverflow::Wrap);
        grid = AddRect("Grid", 20, 600, 330, 300);
        grid->GetGameObject()->AddComponent<Engine::GridLayoutGroup>()->SetCellSize({100, 60});
        for (int i = 0; i < 5; ++i) cells.push_back(AddRect("Cell" + std::to_string(i), 0, 0, 10, 10, grid));
        loose = AddImage("Loose", 500, 900, 50, 50);
    }

    Engine::Text* AddText(const std::string& name, const std::string& text, Engine::RectTransform* parent) {
        auto* t = AddRect(name, 0, 0, 100, 20, parent)->GetGameObject()->AddComponent<Engine::Text>();
        t->SetText(text);
        return t;
    }

    uint64_t Runs() { return Engine::UIRuntime::For(W()).Layout().Runs(); }

    std::vector<Placed> Snapshot() const {
        std::vector<Placed> out;
        std::function<void(const Engine::Transform*)> walk = [&](const Engine::Transform* t) {
            if (const Engine::RectTransform* rt = t->AsRect())
                out.push_back({rt, rt->AnchorMin(), rt->AnchorMax(), rt->Pivot(), rt->AnchoredPosition(), rt->SizeDelta()});
            for (const Engine::Transform* c : t->Children()) walk(c);
        };
        walk(canvasObject->GetTransform());
        return out;
    }

    // Steps one frame and checks that the full walk would not move anything the phase left.
    void StepAndCompareWithFullWalk(const char* what) {
        W().Step();
        const std::vector<Placed> afterFrame = Snapshot();
        Engine::LayoutSystem::Rebuild(canvasObject->GetTransform());
        EXPECT_TRUE(afterFrame == Snapshot()) << what;
    }

    // Steps until a frame does no layout (a change can take two frames: the run after it, and the one that
    // confirms nothing moves any more).
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            const uint64_t before = Runs();
            W().Step();
            if (Runs() == before) return;
        }
        ADD_FAILURE() << "the layout never settled";
    }

    Engine::RectTransform *column = nullptr, *row = nullptr, *grid = nullptr, *loose = nullptr;
    Engine::Text *title = nullptr, *number = nullptr, *body = nullptr;
    Engine::LayoutElement* icon = nullptr;
    std::vector<Engine::RectTransform*> cells;
};

TEST_F(LayoutSchedulerTest, IdleFramesDoNoLayoutAndChangesOutsideLayoutsDoNotWakeIt) {
    StepAndCompareWithFullWalk("first frame");
    Settle();
    const uint64_t settled = Runs();
    for (int i = 0; i < 5; ++i) W().Step();
    EXPECT_EQ(Runs(), settled);
    loose->SetAnchoredPosition({510, -880});
    loose->SetSizeDelta({70, 20});
    loose->GetGameObject()->GetComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(10, 20, 30));
    W().Step();
    EXPECT_EQ(Runs(), settled);
}

TEST_F(LayoutSchedulerTest, EveryKindOfChangeIsLaidOutAsTheFullWalkWould) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"longer number", [&] { number->SetText("1234567"); }},
        {"bigger font", [&] { title->SetFontSize(40); }},
        {"narrower column wraps the body", [&] { column->SetSizeDelta({220, column->SizeDelta().y}); }},
        {"icon hidden", [&] { icon->GetGameObject()->SetActive(false); }},
        {"icon shown", [&] { icon->GetGameObject()->SetActive(true); }},
        {"icon wider", [&] { icon->SetPreferredWidth(90); }},
        {"body left out", [&] { body->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true); }},
        {"cell added", [&] { cells.push_back(AddRect("Cell5", 0, 0, 10, 10, grid)); }},
        {"cell moved to the front", [&] { cells.back()->SetSiblingIndex(0); }},
        {"cell destroyed", [&] { Engine::Destroy(cells[2]->GetGameObject()); }},
        {"cell pushed aside by hand", [&] { cells[0]->SetAnchoredPosition({400, 400}); }},
        {"grid spacing", [&] { grid->GetGameObject()->GetComponent<Engine::GridLayoutGroup>()->SetSpacing({6, 8}); }},
        {"row group disabled", [&] { row->GetGameObject()->GetComponent<Engine::HorizontalLayoutGroup>()->SetEnabled(false); }},
        {"row group enabled", [&] { row->GetGameObject()->GetComponent<Engine::HorizontalLayoutGroup>()->SetEnabled(true); }},
        {"row reparented to the canvas", [&] { row->SetParent(canvasObject->GetTransform(), false); }},
        {"row back in the column", [&] { row->SetParent(column, false); }},
        {"pivot of the title", [&] { title->GetRectTransform()->SetPivot({0, 0}); }},
    };
    StepAndCompareWithFullWalk("first frame");
    Settle();
    for (const Change& change : changes) {
        const uint64_t before = Runs();
        change.apply();
        StepAndCompareWithFullWalk(change.what);
        EXPECT_GT(Runs(), before) << change.what;
        Settle();
    }
}

TEST_F(LayoutSchedulerTest, ANewChildOrLongerTextMovesWhatFollows) {
    Settle();
    const float columnHeight = column->GetRect().height;
    const float numberWidth = number->GetRectTransform()->SizeDelta().x;
    const float iconX = icon->GetGameObject()->GetTransform()->AsRect()->AnchoredPosition().x;
    number->SetText("987654321");
    W().Step();
    EXPECT_GT(number->GetRectTransform()->SizeDelta().x, numberWidth);
    // The row is centred, so a wider number pushes the icon left.
    EXPECT_LT(icon->GetGameObject()->GetTransform()->AsRect()->AnchoredPosition().x, iconX);
    AddText("Footer", "one more line", column);
    W().Step();
    EXPECT_GT(column->GetRect().height, columnHeight + 10);
}

TEST(LayoutParts, FindsTheFirstComponentOfEachRole) {
    Testing::HeadlessWorld world;
    Engine::GameObject* go = world.World().CreateGameObject("Widget", nullptr, true);
    EXPECT_EQ(Engine::LayoutParts::FirstGroup(go), nullptr);
    auto* text = go->AddComponent<Engine::Text>();
    auto* grid = go->AddComponent<Engine::GridLayoutGroup>();
    auto* line = go->AddComponent<Engine::VerticalLayoutGroup>();
    auto* element = go->AddComponent<Engine::LayoutElement>();
    EXPECT_EQ(Engine::LayoutParts::FirstGraphic(go), text);
    EXPECT_EQ(Engine::LayoutParts::FirstGroup(go), grid);
    EXPECT_EQ(Engine::LayoutParts::FirstElement(go), element);
    EXPECT_EQ(Engine::LayoutParts::FirstFitter(go), nullptr);
    EXPECT_TRUE(Engine::LayoutParts::Of(line) & Engine::LayoutParts::IsLineGroup);
    EXPECT_FALSE(Engine::LayoutParts::Of(grid) & Engine::LayoutParts::IsLineGroup);
    EXPECT_EQ(Engine::LayoutParts::Of(go->GetTransform()), 0);
}

}  // namespace
