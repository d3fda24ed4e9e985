// A controller's views: what it opens it records, closes one or all, and closes exactly once when it exits.
#include <gtest/gtest.h>

#include "framework/core/ViewControllerBase.h"
#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

using Lines = std::vector<std::string>;

// Opens three views through a controller and checks which of them the controller still counts and
// which hooks they receive. The controller keeps the returned pointers for the tests, while the
// base class does its own recording. Evidence comes from the shared journal, which tests clear
// after opening so that only closing hooks are compared.
class ScreenViewController : public ViewControllerBase {
public:
    HomeView* home = nullptr;
    OfflineView* offline = nullptr;
    PreView* missing = nullptr;
    const UIType* homeType = nullptr;

    void OpenAll() {
        home = CreateView<HomeView>(homeType);
        const UIType* t = nullptr;
        // The type is an output of CreateView; only the home view's is kept, for the test that
        // compares it.
        offline = CreateView<OfflineView>(t);
        const UIType* m = nullptr;
        missing = CreateView<PreView>(m);  // no template: recorded anyway
    }
};

class ControllerViewsTest : public UiTestWorld {
protected:
    ScreenViewController* Controller() {
        return UIComponentProvider::ViewControllerCenter()->GetViewController<ScreenViewController>();
    }
};

TEST_F(ControllerViewsTest, ExitClosesEveryOpenedViewOnce) {
    ScreenViewController* c = Controller();
    c->OpenAll();
    ASSERT_NE(c->home, nullptr);
    EXPECT_EQ(c->homeType, &UIType::HomeView);
    EXPECT_EQ(c->missing, nullptr);
    // Two views exist, but the one without a template counts as well.
    EXPECT_EQ(c->OpenedViewCount(), 3u);
    Journal().clear();

    c->Exit();
    EXPECT_EQ(c->OpenedViewCount(), 0u);
    world.Step();  // the destruction hook finds nothing more to close
    // Views close in the order they were opened, each with OnClose before OnExit. The missing view
    // adds no lines.
    EXPECT_EQ(Journal(), (Lines{"HomeView OnClose", "HomeView OnExit", "OfflineView1 OnClose", "OfflineView1 OnExit"}));
    EXPECT_EQ(Contexts().NormalCount(), 0u);
    EXPECT_EQ(Contexts().UpperCount(), 0u);
    EXPECT_FALSE(world.Log().ContainsSubstring("Error when close Open View"));
}

TEST_F(ControllerViewsTest, CloseViewClosesOnlyItsOwnViews) {
    ScreenViewController* c = Controller();
    c->OpenAll();
    Journal().clear();
    c->CloseView(c->offline);
    EXPECT_EQ(Journal(), (Lines{"OfflineView1 OnClose", "OfflineView1 OnExit"}));
    EXPECT_EQ(c->OpenedViewCount(), 2u);

    // A view it did not open (or already closed) is left alone.
    auto* stranger = Show<BattleView>();
    Journal().clear();
    // This view is open but was created through the view centre, so the controller has no record
    // of it.
    c->CloseView(stranger);
    c->CloseView(c->offline);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(c->OpenedViewCount(), 2u);
}

TEST_F(ControllerViewsTest, ViewsDestroyedElsewhereAreDroppedWithoutHooks) {
    ScreenViewController* c = Controller();
    c->OpenAll();
    W().Destroy(c->home->GetGameObject());
    // The step lets the destruction finish before the journal is cleared, so what follows shows
    // only what CloseOpenedViews does: it drops the home record and closes the offline view.
    world.Step();
    Journal().clear();
    c->CloseOpenedViews();
    EXPECT_EQ(Journal(), (Lines{"OfflineView1 OnClose", "OfflineView1 OnExit"}));
    EXPECT_EQ(c->OpenedViewCount(), 0u);
}

TEST_F(ControllerViewsTest, ControllersGoWithTheSceneWhileTheQueueStays) {
    // A Ref turns false once its target is gone, so it can be tested after the scene load, when a
    // plain pointer would dangle.
    Engine::Ref<ScreenViewController> before(Controller());
    int heard = 0;
    UIComponentProvider::ViewEventCenter()->RegisterUiEventHandler(
        "still.here", UiEventHandler([&](const UiEventArgs&) {
            ++heard;
            return Engine::Tasks::CompletedTask();
        }));
    ASSERT_TRUE(W().LoadSceneNow("UiTest"));
    EXPECT_FALSE(before);
    // The holder went with the old scene and is made again only when a controller is next asked
    // for, as the end of this test shows.
    EXPECT_EQ(W().Find("ViewControllerHolder"), nullptr);
    EXPECT_NE(W().Find("UiViewControllerCenter"), nullptr);
    UIComponentProvider::ViewEventCenter()->TriggerUiEvent("still.here");
    world.Step();
    // The handler was registered before the load, so one call means that the centre kept it and
    // did not double it.
    EXPECT_EQ(heard, 1);
    ScreenViewController* after = Controller();
    EXPECT_EQ(after->GetGameObject()->ParentObject(), W().Find("ViewControllerHolder"));
}

}  // namespace
}  // namespace FrameworkTest
