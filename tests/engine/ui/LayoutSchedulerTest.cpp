// The Layout phase lays out only what changed: after any change the rectangles equal what the full walk
// (LayoutSystem::Rebuild, which the phase used to run every frame) gives, and idle frames do no layout.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutScheduler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRuntime.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Vector2;

// Checks that the Layout phase runs for changes to what the layouts read, rests for others, and
// leaves what a full walk would leave. The fixture builds a canvas with a column, a grid, a loose
// image and a hidden panel, and the tests edit these through the pointers it keeps. Most edits
// start from a settled phase, so that a rise in the Runs counter can be put down to them. Snapshot
// lists a Placed for each rectangle under the canvas, and the lists taken before and after
// LayoutSystem::Rebuild must be equal. The last test asks LayoutParts directly.
struct Placed {
    const Engine::RectTransform* rt;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    // Floats are compared exactly, so even a tiny move by the full walk counts as a difference.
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
        // The column is made 10 high; the fitter replaces that with the height its children ask
        // for, so a taller text can change the column as well.
        column->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        title = AddText("Title", "Stage 12", column);
        row = AddRect("Row", 0, 0, 300, 50, column);
        auto* h = row->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        h->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
        h->SetSpacing(4);
        h->SetChildControlWidth(true);
        h->SetChildControlHeight(true);
        // The element states the icon's preferred size, 40 by 40. The row controls its children's
        // sizes and so goes by this.
        icon = AddRect("Icon", 0, 0, 40, 40, row)->GetGameObject()->AddComponent<Engine::LayoutElement>();
        icon->SetPreferredWidth(40);
        icon->SetPreferredHeight(40);
        number = AddText("Number", "13", row);
        // A wrapped text's height follows from its width, so the body's width has to be settled
        // before the column can add up heights.
        body = AddText("Body", "a line long enough that it has to wrap onto more than one line here", column);
        body->SetHorizontalOverflow(Engine::Text::HorizontalOverflow::Wrap);
        grid = AddRect("Grid", 20, 600, 330, 300);
        grid->GetGameObject()->AddComponent<Engine::GridLayoutGroup>()->SetCellSize({100, 60});
        // Five cells of 100 cannot stand side by side in a width of 330, so the grid needs more
        // than one line. Their own 10 by 10 gives way to the grid's cell size.
        for (int i = 0; i < 5; ++i) cells.push_back(AddRect("Cell" + std::to_string(i), 0, 0, 10, 10, grid));
        loose = AddImage("Loose", 500, 900, 50, 50);
        // A panel that starts hidden, holding a row that stretches over it and a badge sized to its sprite.
        panel = AddRect("Panel", 400, 40, 300, 200);
        panel->GetGameObject()->SetActive(false);
        strip = AddRect("Strip", 0, 0, 0, 0, panel);
        // Anchors at opposite corners tie the strip's size to the panel's: with a size delta of 0
        // it is 300 by 200, and it becomes 500 by 200 when the panel is resized, with no write to
        // the strip itself.
        strip->SetAnchorMin({0, 0});
        strip->SetAnchorMax({1, 1});
        strip->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>()->SetChildControlWidth(true);
        // Without a LayoutElement the badge's preferred size is its sprite's, 30 by 30, so a wider
        // sprite can move Tail, which comes after it.
        badge = AddRect("Badge", 0, 0, 10, 10, strip)->GetGameObject()->AddComponent<Engine::Image>();
        badge->SetSprite(Engine::Sprite::MakeSolid("badge", {30, 30}));
        AddRect("Tail", 0, 0, 50, 50, strip);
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
            // Transforms that are not rectangles are passed over, but the walk still goes into
            // their children.
            if (const Engine::RectTransform* rt = t->AsRect())
                out.push_back({rt, rt->AnchorMin(), rt->AnchorMax(), rt->Pivot(), rt->AnchoredPosition(), rt->SizeDelta()});
            for (const Engine::Transform* c : t->Children()) walk(c);
        };
        walk(canvasObject->GetTransform());
        return out;
    }

    // Steps one frame and checks that the full walk would not move anything the phase left.
    void StepAndCompareWithFullWalk(const char* what) {
        // The snapshot has to come before Rebuild, which writes to the same rectangles. Where the
        // phase missed something, Rebuild moves it and the two lists differ.
        W().Step();
        const std::vector<Placed> afterFrame = Snapshot();
        Engine::LayoutSystem::Rebuild(canvasObject->GetTransform());
        EXPECT_TRUE(afterFrame == Snapshot()) << what;
    }

    // Steps until a frame does no layout (a change can take two frames: the run after it, and the one that
    // confirms nothing moves any more).
    void Settle() {
        // Gives up after four frames. ADD_FAILURE marks the test as failed but does not stop it,
        // so the caller goes on.
        for (int i = 0; i < 4; ++i) {
            const uint64_t before = Runs();
            W().Step();
            if (Runs() == before) return;
        }
        ADD_FAILURE() << "the layout never settled";
    }

    // The world owns these objects. A pointer is no longer usable once a test has destroyed what
    // it points to, as happens to icon and cells[2].
    Engine::RectTransform *column = nullptr, *row = nullptr, *grid = nullptr, *loose = nullptr, *panel = nullptr,
                          *strip = nullptr;
    Engine::Image* badge = nullptr;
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
    // Each change builds on the ones before it, so the order counts: cells.back() is Cell5 only
    // because it has just been added, and no entry uses icon or cells[2] after destroying it.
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
        {"hidden panel shown through its parent", [&] { panel->GetGameObject()->SetActive(true); }},
        {"badge sprite of another size", [&] { badge->SetSprite(Engine::Sprite::MakeSolid("big", {80, 30})); }},
        {"panel under the strip resized", [&] { panel->SetSizeDelta({500, 200}); }},
        {"badge image disabled", [&] { badge->SetEnabled(false); }},
        {"element removed (it goes at the end of its frame)", [&] {
             // The element is still there while this frame is laid out, so its absence can show
             // only in the next one, which StepAndCompareWithFullWalk steps.
             Engine::Destroy(icon);
             W().Step();
         }},
        {"a group added to a plain cell", [&] {
             // The cell is now both placed by the grid and a layout of its own: its size has to
             // come from above before it can arrange Inner.
             cells[1]->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>()->SetChildControlWidth(true);
             AddRect("Inner", 0, 0, 5, 5, cells[1]);
         }},
        {"fitter off", [&] { column->GetGameObject()->GetComponent<Engine::ContentSizeFitter>()->SetEnabled(false); }},
        {"screen resized", [&] { Engine::Screen::SetSize(540, 1200); }},
        {"canvas re-sorted behind a second one", [&] {
             Engine::GameObject* second = W().CreateGameObject("Second", nullptr, true);
             // The lower order sorts first, so with 5 against 9 the fixture's canvas comes after
             // the new one. Snapshot still walks the fixture's canvas alone.
             second->AddComponent<Engine::Canvas>()->SetSortingOrder(5);
             canvasObject->GetComponent<Engine::Canvas>()->SetSortingOrder(9);
         }},
    };
    StepAndCompareWithFullWalk("first frame");
    Settle();
    for (const Change& change : changes) {
        // Read before apply, since the element's removal steps a frame itself and a run in that
        // frame counts too.
        const uint64_t before = Runs();
        change.apply();
        StepAndCompareWithFullWalk(change.what);
        // Equal rectangles alone would not show that the phase woke, as a change may happen to
        // move nothing.
        EXPECT_GT(Runs(), before) << change.what;
        Settle();
    }
}

TEST_F(LayoutSchedulerTest, WritesThatChangeNothingAndObjectsNoLayoutReadsDoNotWakeIt) {
    Settle();
    const uint64_t settled = Runs();
    struct Write {
        const char* what;
        std::function<void()> apply;
    };
    // Made after the count was read, so adding it is itself the first write that must not wake the
    // phase. The grid gives its cells a fixed size and has no need to ask what is inside them.
    Engine::RectTransform* cellChild = AddRect("CellChild", 0, 0, 4, 4, cells[3]);
    W().Step();
    EXPECT_EQ(Runs(), settled) << "a grid cell's own children are nothing the grid reads";
    const std::vector<Write> writes = {
        {"same text", [&] { number->SetText(number->GetText()); }},
        {"same spacing", [&] { grid->GetGameObject()->GetComponent<Engine::GridLayoutGroup>()->SetSpacing({0, 0}); }},
        {"same element size", [&] { icon->SetPreferredWidth(icon->GetPreferredWidth()); }},
        {"placed child given its own place", [&] { cells[0]->SetSizeDelta(cells[0]->SizeDelta()); }},
        {"active object activated", [&] { row->GetGameObject()->SetActive(true); }},
        {"a hidden badge's sprite of the same size", [&] { badge->SetSprite(Engine::Sprite::MakeSolid("again", {30, 30})); }},
        {"a cell's own child moved", [&] { cellChild->SetAnchoredPosition({3, -3}); }},
        {"a new object beside the layouts", [&] { AddImage("Beside", 10, 1100, 20, 20); }},
        {"an object under the loose image", [&] { AddRect("Under", 0, 0, 5, 5, loose)->SetSizeDelta({9, 9}); }},
        {"colour of a laid-out text", [&] { number->SetColor(Engine::Color::FromBytes(200, 10, 10)); }},
        {"a group's own object moved (a floating label)", [&] { grid->SetAnchoredPosition({30, -620}); }},
    };
    // There is no Settle between the writes: the count is held against the one reading from the
    // start. A write that wakes the phase makes the later ones fail as well, so the first failure
    // is the one to look at.
    for (const Write& write : writes) {
        write.apply();
        W().Step();
        EXPECT_EQ(Runs(), settled) << write.what;
    }
}

// Random edits of every kind the layouts read, each from an idle phase: after the edit's frame the full walk
// moves nothing, and the phase falls idle again.
TEST_F(LayoutSchedulerTest, RandomEditsEndAsTheFullWalkWould) {
    std::mt19937 random(20261225);
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
    auto any = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // Objects made later join this list, so edits reach them as well. No edit destroys anything,
    // which keeps the raw pointers usable for all 300 steps.
    std::vector<Engine::RectTransform*> rects = {column, row, title->GetRectTransform(), number->GetRectTransform(),
                                                 body->GetRectTransform(), grid, panel, strip};
    for (Engine::RectTransform* c : cells) rects.push_back(c);
    std::vector<Engine::Text*> texts = {title, number, body};
    const char* words[] = {"a", "Stage 12", "13", "a longer line of words to wrap", "1234567890"};
    StepAndCompareWithFullWalk("first frame");
    for (int step = 0; step < 300; ++step) {
        Engine::RectTransform* rt = rects[pick(rects.size())];
        Engine::GameObject* go = rt->GetGameObject();
        switch (pick(10)) {
            case 0: texts[pick(texts.size())]->SetText(words[pick(std::size(words))]); break;
            case 1: rt->SetSizeDelta({any(10, 400), any(10, 300)}); break;
            case 2: rt->SetAnchoredPosition({any(-50, 50), any(-50, 50)}); break;
            case 3: go->SetActive(false); break;
            case 4: rt->SetSiblingIndex(int(pick(4))); break;
            case 5: {
                Engine::RectTransform* to = rects[pick(rects.size())];
                if (go != canvasObject && to != rt) rt->SetParent(pick(2) ? to : canvasObject->GetTransform(), false);
                break;
            }
            case 6: {
                auto groups = go->GetComponents<Engine::LayoutGroup>();
                if (!groups.empty()) groups.front()->SetEnabled(!groups.front()->Enabled());
                break;
            }
            case 7: title->SetFontSize(int(12 + pick(30))); break;
            case 8: rects.push_back(AddRect("New" + std::to_string(step), 0, 0, any(5, 80), any(5, 80), rt)); break;
            case 9:  // everything shown again, so that hidden parts do not pile up and hide the other edits
                for (Engine::RectTransform* r : rects) r->GetGameObject()->SetActive(true);
                break;
        }
        StepAndCompareWithFullWalk("random edit");
        // Idle again before the next edit, so that a missed change cannot hide behind a run already due.
        Settle();
        // The checks in the two helpers neither end the test nor name the step. Stopping at the
        // first failure ties it to one edit, before later edits build on a wrong layout.
        if (HasFailure()) {
            ADD_FAILURE() << "at step " << step;
            return;
        }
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
    // The column's spacing is 4, so a growth of more than 10 cannot come from the gap alone: the
    // new text's height has to be in it.
    EXPECT_GT(column->GetRect().height, columnHeight + 10);
}

TEST(LayoutParts, FindsTheFirstComponentOfEachRole) {
    Testing::HeadlessWorld world;
    Engine::GameObject* go = world.World().CreateGameObject("Widget", nullptr, true);
    EXPECT_EQ(Engine::LayoutParts::FirstGroup(go), nullptr);
    auto* text = go->AddComponent<Engine::Text>();
    // Two groups go on one object, and FirstGroup has to give the one added first, the grid.
    auto* grid = go->AddComponent<Engine::GridLayoutGroup>();
    auto* line = go->AddComponent<Engine::VerticalLayoutGroup>();
    auto* element = go->AddComponent<Engine::LayoutElement>();
    EXPECT_EQ(Engine::LayoutParts::FirstGraphic(go), text);
    EXPECT_EQ(Engine::LayoutParts::FirstGroup(go), grid);
    EXPECT_EQ(Engine::LayoutParts::FirstElement(go), element);
    EXPECT_EQ(Engine::LayoutParts::FirstFitter(go), nullptr);
    // Of gives a component's roles as bits: the vertical group carries IsLineGroup, the grid does
    // not, and a plain transform has no role and gives 0.
    EXPECT_TRUE(Engine::LayoutParts::Of(line) & Engine::LayoutParts::IsLineGroup);
    EXPECT_FALSE(Engine::LayoutParts::Of(grid) & Engine::LayoutParts::IsLineGroup);
    EXPECT_EQ(Engine::LayoutParts::Of(go->GetTransform()), 0);
}

}  // namespace
