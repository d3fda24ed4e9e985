// The virtualised grid: the cell pool, the content size, and recycling cells as the grid scrolls.
#include <gtest/gtest.h>

#include <map>

#include "engine/content/Template.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scroll/GridScroller.h"
#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

// Exercises a grid that shows a long item list through a small pool of reused cells. The fixture
// starts a headless world, registers the test components and then instantiates the grid template,
// whose scroll rect supplies the content. Tests fill the grid through Init, move the content, step
// the world so the grid hears of the move, and then check which cell was filled with which item
// and where it stands.
class GridScrollerTest : public ::testing::Test {
protected:
    GridScrollerTest() : world(FixtureOptions()) {}
    void SetUp() override {
        RegisterTestComponents();
        root = Engine::TemplateLoader::Instantiate("Prefab/Test/Grid");
        ASSERT_NE(root, nullptr);
        grid = root->GetComponent<GridScroller>();
        scroll = root->GetComponent<Engine::ScrollRect>();
        content = scroll->GetContent();
    }
    // Drops the fills made by Init and its first step, so a test sees only those its own actions
    // cause. The callback captures the fixture, so later recycling keeps adding to the same list.
    void Init(int items) {
        fills.clear();
        grid->Init([this](Engine::RectTransform* cell, int index) { fills.emplace_back(cell->GetGameObject()->Name(), index); },
                   items);
        world.Step();
        fills.clear();
    }
    /// Every shown item has its own cell, placed where the item belongs.
    void ExpectCellsFor(int first, int last) {
        for (int i = first; i <= last; ++i) {
            Engine::RectTransform* cell = grid->CellOf(i);
            ASSERT_NE(cell, nullptr) << "item " << i;
            EXPECT_EQ(cell->AnchoredPosition(), grid->IndexToPosition(i)) << "item " << i;
        }
    }

    Testing::HeadlessWorld world;
    // These pointers are borrowed: the objects belong to the world, so nothing here deletes them.
    Engine::GameObject* root = nullptr;
    GridScroller* grid = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<std::pair<std::string, int>> fills;
};

TEST_F(GridScrollerTest, PoolHoldsTwoLinesMoreThanTheViewShows) {
    std::vector<std::pair<std::string, int>> made;
    grid->Init([&](Engine::RectTransform* cell, int index) { made.emplace_back(cell->GetGameObject()->Name(), index); }, 40);
    // 300 x 400 view, 100 x 100 cells: 3 columns, 4 rows visible, 6 in the pool.
    EXPECT_EQ(grid->Columns(), 3);
    EXPECT_EQ(grid->Rows(), 6);
    ASSERT_EQ(grid->CellCount(), 18);
    ASSERT_EQ(made.size(), 18u);
    // A cell is named by its number in the pool, which at first equals the item it shows. Later
    // tests use the name to tell which cell was reused.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(made[size_t(i)], (std::pair<std::string, int>{std::to_string(i), i}));
    EXPECT_EQ(content->ChildCount(), 18);  // the template's placeholder went
    Engine::RectTransform* cell = grid->CellOf(4);
    EXPECT_EQ(cell->SizeDelta(), Engine::Vector2(100, 100));
    EXPECT_EQ(cell->Pivot(), Engine::Vector2(0, 1));
    // Item 4 sits in column 4 % 3 = 1 and row 4 / 3 = 1, and y falls as rows go down.
    EXPECT_EQ(cell->AnchoredPosition(), Engine::Vector2(100, -100));
    EXPECT_FALSE(content->GetGameObject()->GetComponent<Engine::GridLayoutGroup>()->Enabled());
    EXPECT_FALSE(scroll->GetHorizontal());
}

TEST_F(GridScrollerTest, ContentHoldsEveryLine) {
    struct Case {
        int items;
        float height;
    };
    // The height is the item count over 3 columns, rounded up, times 100: 49 items need 17 lines,
    // 48 fill exactly 16.
    for (const Case& c : std::vector<Case>{{49, 1700}, {48, 1600}, {50, 1700}, {1, 100}, {0, 0}}) {
        grid->Init([](Engine::RectTransform*, int) {}, c.items);
        EXPECT_FLOAT_EQ(content->GetRect().height, c.height) << c.items << " items";
    }
}

TEST_F(GridScrollerTest, ScrollingOneRowRecyclesTheRowThatLeftForTheRowThatCame) {
    Init(60);
    // One row height of movement hides items 0 to 2, so their cells take items 18 to 20 and the
    // pool covers rows 1 to 6.
    content->SetAnchoredPosition({0, 100});
    world.Step();  // the scroll view reports the move
    EXPECT_EQ(fills, (std::vector<std::pair<std::string, int>>{{"0", 18}, {"1", 19}, {"2", 20}}));
    ExpectCellsFor(3, 20);
    EXPECT_EQ(grid->CellOf(0), nullptr);
    EXPECT_EQ(grid->CellOf(18)->GetGameObject()->Name(), "0");

    // Back up again: the same cells come back to the first row.
    fills.clear();
    content->SetAnchoredPosition({0, 0});
    world.Step();
    EXPECT_EQ(fills, (std::vector<std::pair<std::string, int>>{{"0", 0}, {"1", 1}, {"2", 2}}));
    ExpectCellsFor(0, 17);
}

TEST_F(GridScrollerTest, JumpingAwayFromTheEndFindsACellForEveryItem) {
    Init(49);
    // 49 items make 1700 of content, so the bottom offset is 1700 - 400 = 1300. The first row
    // there is 13, starting at item 39, and only 10 items remain for 18 cells.
    scroll->SetNormalizedPosition({0, 0});  // the bottom: fewer items left than cells
    world.Step();
    ExpectCellsFor(39, 48);
    content->SetAnchoredPosition({0, 700});  // rows 7 to 12: none of them had a cell
    world.Step();
    ExpectCellsFor(21, 38);
    scroll->SetNormalizedPosition({0, 1});
    world.Step();
    ExpectCellsFor(0, 17);
}

TEST_F(GridScrollerTest, FewerItemsThanCellsIgnoreScrolling) {
    Init(5);
    EXPECT_EQ(grid->CellCount(), 5);
    EXPECT_EQ(content->ChildCount(), 5);
    // The handler is called directly at both offsets, so the check does not wait for the scroll
    // view to report a move.
    grid->OnValueChanged({0, 0});
    content->SetAnchoredPosition({0, 300});
    grid->OnValueChanged({0, 0});
    EXPECT_TRUE(fills.empty());
    ExpectCellsFor(0, 4);
}

TEST_F(GridScrollerTest, RefreshFillsEveryCellAgainAndInitAgainStartsOver) {
    Init(30);
    // Only the 18 pooled cells are filled again, not all 30 items.
    grid->RefreshCurrent();
    EXPECT_EQ(fills.size(), 18u);
    Init(4);
    // The child count is read after a step, once the cells of the previous Init have gone.
    world.Step();
    EXPECT_EQ(content->ChildCount(), 4);
    EXPECT_EQ(grid->CellOf(5), nullptr);
}

}  // namespace
}  // namespace FrameworkTest
