// Layout groups, content fitters and the canvas scaler: where children end up, in design pixels.
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Vector2;

// Checks where layout components put and size rectangles. Each test builds a small hierarchy or
// sets a screen size, steps the world so that layout runs, and then compares the resulting
// geometry with numbers worked out by hand. The group and grid tests go through a shared helper
// that turns pivot-relative, y-up rectangles into offsets from the parent's top-left corner, so
// expectations read like a design drawing. A change made to a group after a step needs another
// step before its effect is read.
class LayoutTest : public Testing::UiTest {
protected:
    // A child's rectangle as (left, top, width, height) measured from the parent's top-left, y down.
    static Engine::Rect Placement(Engine::RectTransform* parent, Engine::RectTransform* child) {
        const Engine::Rect p = parent->GetRect();
        const Engine::Rect c = child->GetRect();
        const Engine::Vector3 local = child->GetLocalPosition();
        // Both rects are relative to their own pivots, and the local position joins the two
        // pivots. With centred pivots, a 100-wide child at local x -90 in a 300-wide parent gives
        // -90 - 50 + 150 = 10. This holds only for a child that is neither scaled nor rotated
        // against its parent.
        const float left = local.x + c.xMin() - p.xMin();
        // The subtraction is reversed here because y grows upwards in the rects but downwards in
        // the result.
        const float top = p.yMax() - (local.y + c.yMax());
        return {left, top, c.width, c.height};
    }
    void ExpectPlacement(Engine::RectTransform* parent, Engine::RectTransform* child, Engine::Rect expected) {
        const Engine::Rect got = Placement(parent, child);
        EXPECT_NEAR(got.x, expected.x, 0.01f) << child->GetGameObject()->Name();
        EXPECT_NEAR(got.y, expected.y, 0.01f) << child->GetGameObject()->Name();
        EXPECT_NEAR(got.width, expected.width, 0.01f) << child->GetGameObject()->Name();
        EXPECT_NEAR(got.height, expected.height, 0.01f) << child->GetGameObject()->Name();
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenInsideThePaddingWithSpacingAndSkipsInactiveOnes) {
    auto* list = AddRect("List", 0, 0, 300, 600);
    auto* group = list->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the checks below find 10 at the left, 30 at the top
    // and 40 at the bottom.
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    auto* a = AddRect("A", 0, 0, 100, 50, list);
    auto* hidden = AddRect("Hidden", 0, 0, 100, 70, list);
    hidden->GetGameObject()->SetActive(false);
    auto* b = AddRect("B", 0, 0, 120, 60, list);
    W().Step();
    ExpectPlacement(list, a, {10, 30, 100, 50});
    // 30 + 50 + 5 = 85. The hidden child between the two adds neither its 70 of height nor a
    // second gap.
    ExpectPlacement(list, b, {10, 85, 120, 60});
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 30 + 50 + 5 + 60 + 40);
}

TEST_F(LayoutTest, HorizontalGroupAlignsTheRowAndCanSizeChildren) {
    auto* row = AddRect("Row", 0, 0, 500, 100);
    auto* group = row->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    auto* a = AddRect("A", 0, 0, 100, 40, row);
    auto* b = AddRect("B", 0, 0, 100, 60, row);
    W().Step();
    // 210 wide in a 500-wide row, centred: starts at 145; each child centred vertically.
    ExpectPlacement(row, a, {145, 30, 100, 40});
    // 145 + 100 + 10 = 255 across, and (100 - 60) / 2 = 20 down.
    ExpectPlacement(row, b, {255, 20, 100, 60});

    group->SetChildAlignment(Engine::TextAnchor::UpperLeft);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(true);
    W().Step();
    // Heights of 40 and 60 both become the row's 100, while the widths stay as they were because
    // only height is controlled.
    ExpectPlacement(row, a, {0, 0, 100, 100});
    ExpectPlacement(row, b, {110, 0, 100, 100});
}

TEST_F(LayoutTest, GridPlacesCellsRowByRowAndItsContentFitterCoversEveryRow) {
    auto* grid = AddRect("Grid", 0, 0, 340, 10);
    auto* layout = grid->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->SetCellSize({100, 80});
    layout->SetSpacing({20, 10});
    layout->SetPadding({5, 5, 5, 5});
    auto* fitter = grid->GetGameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Engine::RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(AddRect("C" + std::to_string(i), 0, 0, 10, 10, grid));
    W().Step();
    // (340 - 10 + 20) / 120 = 2.9: two columns; seven cells make four rows.
    EXPECT_EQ(layout->ColumnCount(), 2);
    ExpectPlacement(grid, cells[0], {5, 5, 100, 80});
    ExpectPlacement(grid, cells[1], {125, 5, 100, 80});
    ExpectPlacement(grid, cells[2], {5, 95, 100, 80});
    // Index 6 is row 3, column 0, so its top is 5 + 3 * (80 + 10) = 275.
    ExpectPlacement(grid, cells[6], {5, 275, 100, 80});
    EXPECT_FLOAT_EQ(grid->GetRect().height, 5 + 4 * 80 + 3 * 10 + 5);

    layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    W().Step();
    // Index 5 is now row 1, column 2: 5 + 2 * 120 = 245. Three columns need 350 with padding, more
    // than the 340 available, so the fixed count wins over what fits.
    ExpectPlacement(grid, cells[5], {245, 95, 100, 80});
}

TEST_F(LayoutTest, ContentFitterUsesTextPreferredHeightSoAListOfTextsGrowsWithThem) {
    auto* content = AddRect("Content", 0, 0, 300, 0);
    auto* group = content->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    group->SetChildControlHeight(true);
    group->SetSpacing(4);
    content->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* shortText = AddRect("Short", 0, 0, 300, 10, content)->GetGameObject()->AddComponent<Engine::Text>();
    shortText->SetText("one line");
    auto* longText = AddRect("Long", 0, 0, 300, 10, content)->GetGameObject()->AddComponent<Engine::Text>();
    longText->SetText("a line long enough that it has to wrap onto more than one line at this width");
    W().Step();
    // The heights are asked of the texts themselves, so the test does not depend on the font's
    // exact metrics.
    const float h1 = shortText->GetPreferredHeight(), h2 = longText->GetPreferredHeight();
    // Guards the premise: if the long text stayed on one line, the sum below would not show that
    // wrapping is counted.
    EXPECT_GT(h2, h1 * 1.5f);
    EXPECT_NEAR(content->GetRect().height, h1 + 4 + h2, 0.5f);
}

struct ScalerCase {
    int width, height;
    float scale, canvasHeight;
};

TEST_F(LayoutTest, ScalerFitsTheDesignWidthToAnyScreen) {
    auto* canvas = canvasObject->GetComponent<Engine::Canvas>();
    // The scale is width / 720 whatever the height: 1080 / 720 = 1.5, and the canvas is then 2340
    // / 1.5 = 1560 high. The last case is squarer than the design, so its canvas is shorter than
    // 1280.
    for (ScalerCase c : {ScalerCase{720, 1280, 1, 1280}, ScalerCase{450, 800, 0.625f, 1280},
                         ScalerCase{1080, 2340, 1.5f, 1560}, ScalerCase{900, 1200, 1.25f, 960}}) {
        Engine::Screen::SetSize(c.width, c.height);
        W().Step();
        auto* rt = canvasObject->GetTransform()->AsRect();
        EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(rt->GetRect().width, 720, 0.01f);
        EXPECT_NEAR(rt->GetRect().height, c.canvasHeight, 0.01f);
        // The canvas's world space is screen pixels: its top-right corner is the screen's.
        Engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(corners[2].x, float(c.width), 0.01f);
        EXPECT_NEAR(corners[2].y, float(c.height), 0.01f);
    }
}

}  // namespace
