// Centring lists: the target for an item, the glide, dropdown lists stopped by a drag, the player list's
// pause after a drag, the tip ticker, and centring a dropdown's open list.
#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/scroll/DropDownScrollBehaviour.h"
#include "framework/scroll/PlayerScrollBehaviour.h"
#include "framework/scroll/TipScrollBehaviour.h"
#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

// Drives the components that glide a list until a chosen item is centred, along with a ticker of
// short messages and the polling that centres an open dropdown. List tests build a list with the
// wanted component, give it the item height, set a target and step the world while reading the
// content's y. Drag events are called on the component directly, and waits are passed by advancing
// the world's time. The dropdown test keeps a flag between polls, which is how one opening is told
// from the next.
class ScrollCenterTest : public ::testing::Test {
protected:
    ScrollCenterTest() : world(FixtureOptions()) {}
    void SetUp() override { RegisterTestComponents(); }

    /// The 500-high list with 10 between items, with a centring component T added.
    template <class T>
    T* MakeList() {
        // Stores the list and its content in the fixture before adding the component, so ContentY
        // works only after this call.
        list = Engine::TemplateLoader::Instantiate("Prefab/Test/CenterList");
        content = list->GetComponent<Engine::ScrollRect>()->GetContent();
        return list->AddComponent<T>();
    }
    float ContentY() const { return content->GetLocalPosition().y; }

    Testing::HeadlessWorld world;
    Engine::GameObject* list = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::PointerEventData pointer;
};

TEST_F(ScrollCenterTest, TargetPutsTheItemInTheMiddleAndTheFirstHalfAtTheTop) {
    auto* center = MakeList<ScrollCenter>();
    EXPECT_EQ(center->contentTr.Get(), content);
    EXPECT_FLOAT_EQ(center->Spacing, 10);
    // 510 / 110 is about 4.6, and only the whole items count, which gives 4.
    center->SetItemHeight(100);
    EXPECT_EQ(center->contentMaxNum, 4);  // (10 + 500) / 110
    struct Case {
        int index;
        float target;
    };
    // From item 3 on the target grows by 110 an item: 100 + 2 * 110 = 320 for item 5 and 100 + 7 *
    // 110 = 870 for item 10. Carried back to item 2 this would be -10, and the expected target is
    // 0 instead.
    for (const Case& c : std::vector<Case>{{0, 0}, {2, 0}, {3, 100}, {5, 320}, {10, 870}}) {
        center->UpdateTargetItemPosY(c.index);
        EXPECT_FLOAT_EQ(center->targetPos, c.target) << "item " << c.index;
        EXPECT_TRUE(center->isCentering);
    }
    // With no spacing and no height the divisor is 0, a case that must give 0 items.
    center->Spacing = 0;
    center->SetItemHeight(0);
    EXPECT_EQ(center->contentMaxNum, 0);  // nothing to divide by
}

TEST_F(ScrollCenterTest, GlideClosesInAndStops) {
    auto* center = MakeList<ScrollCenter>();
    center->SetItemHeight(100);
    center->UpdateTargetItemPosY(5);
    world.Step();
    const float afterOne = ContentY();
    // Strictly between start and target after one step: the content neither jumps there nor
    // overshoots.
    EXPECT_GT(afterOne, 0);
    EXPECT_LT(afterOne, 320);
    // The limit of 600 steps makes a glide that never settles fail the test instead of hanging it.
    ASSERT_TRUE(world.StepUntil([&] { return !center->isCentering; }, 600));
    // The component's own end threshold is the tolerance, since the glide may stop that far from
    // the target.
    EXPECT_NEAR(ContentY(), 320, center->minEndValue);
}

TEST_F(ScrollCenterTest, DraggingADropdownListStopsItsGlide) {
    auto* center = MakeList<DropDownScrollBehaviour>();
    center->SetItemHeight(100);
    center->UpdateTargetItemPosY(8);
    // Two steps get the glide moving, so the drag interrupts a live one.
    world.Step(2);
    center->OnBeginDrag(pointer);
    EXPECT_FALSE(center->isCentering);
    const float at = ContentY();
    world.Step(10);
    EXPECT_FLOAT_EQ(ContentY(), at);
}

TEST_F(ScrollCenterTest, PlayerListWaitsFiveQuietSecondsAfterADrag) {
    auto* center = MakeList<PlayerScrollBehaviour>();
    int ended = 0;
    center->DragEnd = [&] { ++ended; };
    center->SetItemHeight(100);
    // The target is set before the drag, so the movement checked at the end is this same glide
    // taken up again.
    center->UpdateTargetItemPosY(6);
    center->OnBeginDrag(pointer);
    center->OnEndDrag(pointer);
    world.Advance(3);
    EXPECT_FLOAT_EQ(ContentY(), 0);  // still frozen
    // Dragged again within the wait: frozen on, and the wait starts over.
    center->OnBeginDrag(pointer);
    center->OnEndDrag(pointer);
    // By now 3 + 4 = 7 seconds have passed since the first release but only 4 since the second.
    // DragEnd staying silent proves that the second drag restarted the wait.
    world.Advance(4);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_EQ(ended, 0);
    // 4 + 1.1 = 5.1 seconds after the second release, just past the five.
    world.Advance(1.1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(center->endDrag);
    world.Step(5);
    EXPECT_GT(ContentY(), 0);
}

TEST_F(ScrollCenterTest, TickerKeepsTheTwoNewestLinesThenClearsAfterTheQuietTime) {
    Engine::GameObject* ticker = Engine::TemplateLoader::Instantiate("Prefab/Test/Ticker");
    auto* tip = ticker->GetComponent<TipScrollBehaviour>();
    Engine::Transform* box = ticker->Find("Content")->GetTransform();
    tip->AppendText("one");
    tip->AppendText("two");
    tip->AppendText("three");
    world.Step(3);
    ASSERT_EQ(box->ChildCount(), 2);
    EXPECT_EQ(box->GetChild(0)->GetGameObject()->GetComponentInChildren<Engine::Text>()->GetText(), "two");
    EXPECT_EQ(box->GetChild(1)->GetGameObject()->GetComponentInChildren<Engine::Text>()->GetText(), "three");

    // Both lines are still there after 3.5 seconds and gone after 3.5 + 0.6 = 4.1, which brackets
    // the quiet time.
    world.Advance(3.5);
    EXPECT_EQ(box->ChildCount(), 2);
    world.Advance(0.6);
    world.Step(3);
    EXPECT_EQ(box->ChildCount(), 0);

    // Without a prefab name there is nothing to build a line from, so the append adds no child.
    tip->textPrefab.clear();
    tip->AppendText("ignored");
    world.Step();
    EXPECT_EQ(box->ChildCount(), 0);
}

TEST_F(ScrollCenterTest, OpenDropdownIsCentredOnceEachTimeItOpens) {
    Engine::GameObject* go = world.World().CreateGameObject("Picker", nullptr, true);
    go->GetRectTransform()->SetSizeDelta({300, 60});
    auto* dropdown = go->AddComponent<Engine::Dropdown>();
    std::vector<std::string> options;
    for (int i = 0; i < 20; ++i) options.push_back("option " + std::to_string(i));
    dropdown->AddOptions(options);
    // The value is chosen before opening, so the list has a far item to centre on.
    dropdown->SetValueWithoutNotify(12);
    world.Step();

    bool shown = false;
    // Looks the list up afresh on each call, because it exists only while the dropdown is open,
    // and counts its centring components. More than one would mean an opening was handled twice.
    auto centres = [&] {
        Engine::GameObject* listGo = go->Find("Dropdown List");
        return listGo ? listGo->GetComponents<DropDownScrollBehaviour>().size() : size_t(0);
    };
    BaseGameView::CheckDropDownStatus(dropdown, shown);
    EXPECT_FALSE(shown);
    dropdown->Show();
    // Polls over several frames, as a view would while the list stays open. Only the first sight
    // of the list may add a component.
    for (int frame = 0; frame < 3; ++frame) {
        BaseGameView::CheckDropDownStatus(dropdown, shown);
        world.Step();
    }
    EXPECT_TRUE(shown);
    ASSERT_EQ(centres(), 1u);
    auto* center = go->Find("Dropdown List")->GetComponent<DropDownScrollBehaviour>();
    EXPECT_FLOAT_EQ(center->itemHeight, dropdown->GetItemHeight());
    EXPECT_GT(center->targetPos, 0);  // item 12 is far below the middle

    dropdown->Hide();
    // The step lets the closed list go before the next poll, which then resets the flag. Without
    // that reset the second opening would not count as new.
    world.Step();
    BaseGameView::CheckDropDownStatus(dropdown, shown);
    EXPECT_FALSE(shown);
    dropdown->Show();
    // Two polls in the same frame must still leave a single component on the new list.
    BaseGameView::CheckDropDownStatus(dropdown, shown);
    BaseGameView::CheckDropDownStatus(dropdown, shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(centres(), 1u);
}

}  // namespace
}  // namespace FrameworkTest
