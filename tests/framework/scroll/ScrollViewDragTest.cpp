// Snapping a list to the child nearest the middle, gliding to a clicked child, and the set-up errors.
#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scroll/ScrollViewDrag.h"
#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

// Checks a list that comes to rest with one child in the middle of the view. The fixture builds
// the list from a template and steps once so the child positions are measured before a test uses
// them. Tests then either play a drag by hand, moving the content between the begin, drag and end
// calls, or pick a child by index, and let the world run until the glide ends. The last test
// builds faulty lists in a world of its own and counts the messages they log.
class ScrollViewDragTest : public ::testing::Test {
protected:
    ScrollViewDragTest() : world(FixtureOptions()) {}
    void SetUp() override {
        RegisterTestComponents();
        list = Engine::TemplateLoader::Instantiate("Prefab/Test/SnapList");
        ASSERT_NE(list, nullptr);
        drag = list->GetComponent<ScrollViewDrag>();
        content = list->GetComponent<Engine::ScrollRect>()->GetContent();
        world.Step();  // Start measures the children
    }
    float ContentY() const { return content->GetLocalPosition().y; }
    // Changes only y and keeps the content's x and z, standing in for the move a real drag would
    // make.
    void SetContentY(float y) {
        Engine::Vector3 p = content->GetLocalPosition();
        p.y = y;
        content->SetLocalPosition(p);
    }
    void GlideToRest() {
        // A failed ASSERT here leaves only this helper, so the calling test carries on with its
        // own checks.
        ASSERT_TRUE(world.StepUntil([&] { return !drag->IsCentering(); }, 600));
    }

    Testing::HeadlessWorld world;
    Engine::GameObject* list = nullptr;
    ScrollViewDrag* drag = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::PointerEventData pointer;
};

// A child's position is its middle minus the view's middle: 50 - 200 = -150 for the first, then
// 110 more for each next one, up to 290.
TEST_F(ScrollViewDragTest, ChildPositionsCentreEachChildInTheView) {
    // View 400 high, children 100 high with 10 between: the first is centred 150 below the top.
    EXPECT_EQ(drag->ChildrenPos(), (std::vector<float>{-150, -40, 70, 180, 290}));
    // Unrestricted movement lets the content rest at -150, which a clamped list would not allow.
    EXPECT_EQ(list->GetComponent<Engine::ScrollRect>()->GetMovementType(),
              Engine::ScrollRect::MovementType::Unrestricted);
}

TEST_F(ScrollViewDragTest, ClosestChildPositionPicksTheLowerIndexOnATie) {
    struct Case {
        float pos;
        float expected;
        int index;
    };
    // 15 lies 55 from both -40 and 70, and 125 lies 55 from both 70 and 180, so these two are the
    // ties. Positions beyond either end give the first or last child.
    for (const Case& c : std::vector<Case>{{-1000, -150, 0}, {1000, 290, 4}, {15, -40, 1}, {125, 70, 2}, {71, 70, 2}}) {
        // Starts at a value no case expects, so a call that leaves the index unset is caught.
        int index = -7;
        EXPECT_FLOAT_EQ(drag->FindClosestChildPos(c.pos, index), c.expected) << c.pos;
        EXPECT_EQ(index, c.index) << c.pos;
    }
}

TEST_F(ScrollViewDragTest, EndOfADragSnapsToTheNearestChild) {
    drag->OnBeginDrag(pointer);
    SetContentY(150);
    drag->OnDrag(pointer);
    // 140 is 40 away from 180 and 70 away from 70, so child 3 wins.
    SetContentY(140);  // nearest: the child at 180
    drag->OnEndDrag(pointer);
    EXPECT_TRUE(drag->IsCentering());
    EXPECT_EQ(drag->CurCenterChildIndex(), 3);
    GlideToRest();
    EXPECT_NEAR(ContentY(), 180, 0.01);
    ASSERT_NE(drag->CurCenterChildItem(), nullptr);
    EXPECT_EQ(drag->CurCenterChildItem()->Name(), "Item3");

    // A new drag stops the glide and forgets the centred child.
    drag->ChangeTagByClicking(0);
    // One step puts the glide towards child 0 under way, so the drag has something to stop.
    world.Step();
    drag->OnBeginDrag(pointer);
    EXPECT_FALSE(drag->IsCentering());
    EXPECT_EQ(drag->CurCenterChildItem(), nullptr);
    const float stopped = ContentY();
    world.Step(5);
    EXPECT_FLOAT_EQ(ContentY(), stopped);
}

TEST_F(ScrollViewDragTest, ClickingAChildGlidesToIt) {
    drag->ChangeTagByClicking(4);
    GlideToRest();
    EXPECT_NEAR(ContentY(), 290, 0.01);
    EXPECT_EQ(drag->CurCenterChildItem()->Name(), "Item4");
    // The children are numbered 0 to 4. An index outside them starts no glide and leaves child 4
    // as the centred one.
    drag->ChangeTagByClicking(9);  // no such child: ignored
    EXPECT_FALSE(drag->IsCentering());
    EXPECT_EQ(drag->CurCenterChildIndex(), 4);
}

TEST(ScrollViewDragSetup, MissingPartsAreNamedInTheLog) {
    Testing::HeadlessWorld world;
    Engine::World& w = world.World();
    // This object has no ScrollRect at all, which is the first of the set-up errors.
    w.CreateGameObject("Bare", nullptr, true)->AddComponent<ScrollViewDrag>();

    // Builds a list whose layout is added by the caller's function, so a case can add the wrong
    // layout or none. Dir is set after the component is added, but before the step below that
    // produces the messages.
    auto makeList = [&](const char* name, ScrollDir dir, auto addLayout) {
        Engine::GameObject* go = w.CreateGameObject(name, nullptr, true);
        auto* scroll = go->AddComponent<Engine::ScrollRect>();
        Engine::GameObject* c = w.CreateGameObject("Content", go->GetTransform(), true);
        scroll->SetContent(c->GetRectTransform());
        addLayout(c);
        go->AddComponent<ScrollViewDrag>()->Dir = dir;
    };
    makeList("Row", ScrollDir::Vertical, [](Engine::GameObject* c) { c->AddComponent<Engine::HorizontalLayoutGroup>(); });
    makeList("Column", ScrollDir::Horizontal, [](Engine::GameObject* c) { c->AddComponent<Engine::VerticalLayoutGroup>(); });
    makeList("Loose", ScrollDir::Vertical, [](Engine::GameObject*) {});
    world.Step();
    EXPECT_EQ(world.Log().Count("ScrollRect is null"), 1);
    EXPECT_EQ(world.Log().Count("Vertical ScrollView is using HorizontalLayoutGroup"), 2);
    EXPECT_EQ(world.Log().Count("Horizontal ScrollView is using VerticalLayoutGroup"), 1);
    EXPECT_EQ(world.Log().Count("LayoutGroup component is null"), 1);
}

}  // namespace
}  // namespace FrameworkTest
