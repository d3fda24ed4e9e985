// The views' helpers: path lookups with their error texts, the text splitters, clearing a container, linked data.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "framework/views/AnimateView.h"
#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

// Gives each test a HomeView already shown in a fresh UI world, so the tests can look up paths
// under it straight away.
class BaseViewTest : public UiTestWorld {
protected:
    HomeView* view = nullptr;
    void SetUp() override {
        // The base sets up first, because Show needs its world. If the assertion below fails, the
        // test framework skips the test body, so tests may use view unchecked.
        UiTestWorld::SetUp();
        view = Show<HomeView>();
        ASSERT_NE(view, nullptr);
    }
};

TEST_F(BaseViewTest, PathLookupsFindDescendantsOrSayWhatIsMissing) {
    EXPECT_EQ(view->ClassName, "HomeView");
    Engine::GameObject* main = view->FindObject("Main");
    ASSERT_NE(main, nullptr);
    // Slashes separate levels. Title is Main's first child, so walking the hierarchy by index must
    // reach the same object.
    EXPECT_EQ(view->FindObject("Main/Title"), main->GetTransform()->GetChild(0)->GetGameObject());
    // The optional second argument changes where the path starts, not how it is read.
    EXPECT_EQ(view->FindObject("Title", main), view->FindObject("Main/Title"));
    EXPECT_NE(view->FindComponent<Marker>("Main/Title"), nullptr);

    EXPECT_EQ(view->FindObject("Main/Nope"), nullptr);
    // The log carries the path as the caller wrote it, not just the part that failed.
    EXPECT_TRUE(world.Log().Contains("Path is error::Main/Nope"));
    EXPECT_EQ(view->FindComponent<Marker>("Gone"), nullptr);
    EXPECT_TRUE(world.Log().Contains("Path is error::Gone"));
    // A missing object is reported as a path error alone. The component message belongs to the
    // case below, where the object exists but carries no Marker.
    EXPECT_EQ(world.Log().Count("Component is null"), 0);
    EXPECT_EQ(view->FindComponent<Marker>("Main"), nullptr);
    EXPECT_EQ(world.Log().Count("Component is null"), 1);
}

TEST(BaseViewText, IntArraysSplitAtDashesAndSkipWhatDoesNotParse) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Pieces are judged one by one, so a bad one does not spoil its neighbours: "x-6-2a-8" loses
    // "x" and "2a" and keeps 6 and 8. The last case drops 2147483648, one past the int range. As
    // the dash separates, a minus sign cannot be expressed.
    const std::vector<Case> cases = {
        {"", {}},      {"---", {}},          {"7", {7}},
        {"1-2-3", {1, 2, 3}}, {"4--5-", {4, 5}}, {"x-6-2a-8", {6, 8}},
        {"2147483647-2147483648", {2147483647}},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseView::GetIntArray(c.text), c.expected) << '"' << c.text << '"';
}

TEST(BaseViewText, StringArraysSplitAtBarsAndDropEmptyPieces) {
    using S = std::vector<std::string>;
    EXPECT_EQ(BaseView::GetStringArray(""), S{});
    EXPECT_EQ(BaseView::GetStringArray("|||"), S{});
    // The doubled bar and the trailing bar would each give an empty piece; neither shows in the
    // result.
    EXPECT_EQ(BaseView::GetStringArray("a|b||c|"), (S{"a", "b", "c"}));
    EXPECT_EQ(BaseView::GetStringArray("one"), (S{"one"}));
}

TEST_F(BaseViewTest, ClearContentEmptiesTheContainerAtOnce) {
    Engine::Transform* list = view->FindObject("List")->GetTransform();
    // Fetched before clearing, since the list no longer leads to it afterwards. It is marked as
    // doomed at once but is still readable until the step below.
    Engine::GameObject* a = list->GetChild(0)->GetGameObject();
    BaseGameView::ClearContent(list);
    EXPECT_EQ(list->ChildCount(), 0);
    EXPECT_TRUE(a->IsDoomed());
    // Refilling within the same frame is the case that matters: the new child must not be counted
    // with the old ones, nor be swept away when the frame ends.
    W().CreateGameObject("Fresh", list, true);
    EXPECT_EQ(list->ChildCount(), 1);
    world.Step();
    EXPECT_EQ(list->ChildCount(), 1);
    EXPECT_EQ(list->GetChild(0)->GetGameObject()->Name(), "Fresh");
    BaseGameView::ClearContent(view->FindObject("Main/Title")->GetTransform());  // nothing to clear
}

// Data that announces its own changes. Set stores the value first, so a listener reads the new
// one, and it works without a listener too.
struct Counter : BaseGameData {
    int value = 0;
    void Set(int v) {
        value = v;
        if (OnValueChanged) OnValueChanged(this);
    }
};
// Records what Refresh delivers. It starts at -1, which the test does not set, so a refresh that
// never came would show. The cast is valid only while the linked data is a Counter.
class CountingView : public HomeView {
public:
    int seen = -1;
    void Refresh(BaseGameData* data) override { seen = static_cast<Counter*>(data)->value; }
};

TEST_F(BaseViewTest, LinkedDataRefreshesItsView) {
    auto* go = W().CreateGameObject("Counting", nullptr, true);
    auto* counting = go->AddComponent<CountingView>();
    auto* data = counting->SetDataType<Counter>();
    EXPECT_EQ(counting->SetDataType<Counter>(), data);  // reused, not added twice
    EXPECT_EQ(go->GetComponents<Counter>().size(), 1u);
    // Set calls OnValueChanged, which must lead to the view's Refresh; the test does not call
    // Refresh itself.
    data->Set(4);
    EXPECT_EQ(counting->seen, 4);
    EXPECT_EQ(counting->LinkData(), data);
}

}  // namespace
}  // namespace FrameworkTest

namespace FrameworkTest {
namespace {

TEST(AnimateViewTest, EachLifecycleHookFiresItsTrigger) {
    Testing::HeadlessWorld world(FixtureOptions());
    RegisterTestComponents();
    Engine::GameObject* panel = Engine::TemplateLoader::Instantiate("Prefab/Test/AnimatedPanel");
    ASSERT_NE(panel, nullptr);
    auto* view = panel->GetComponent<AnimateView>();
    ASSERT_NE(view->GetAnimator(), nullptr);
    world.Step();
    // The starting state is pinned down first, so that "shown" below can be credited to OnEnter.
    EXPECT_TRUE(view->GetAnimator()->IsInState("hidden"));
    const BaseContext context(&UIType::HomeView);
    struct Step {
        void (AnimateView::*hook)(const BaseContext&);
        const char* state;
    };
    // The rows run in order on one view, so each hook starts from the state the previous one left.
    // That is why "shown" appears twice: once reached from "hidden" and once from "paused".
    for (const Step& s : std::vector<Step>{{&AnimateView::OnEnter, "shown"},
                                           {&AnimateView::OnPause, "paused"},
                                           {&AnimateView::OnResume, "shown"},
                                           {&AnimateView::OnExit, "leaving"}}) {
        (view->*s.hook)(context);
        // The state is read after two steps, not straight after the hook.
        world.Step(2);
        EXPECT_TRUE(view->GetAnimator()->IsInState(s.state)) << s.state;
    }
}

}  // namespace
}  // namespace FrameworkTest
