// Showing and hiding views: the normal-layer stack with pause and resume, the upper layer's instance names,
// the refused pop, failed pushes, and view parameters.
#include <gtest/gtest.h>

#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

using Lines = std::vector<std::string>;

class ViewStackTest : public UiTestWorld {};

TEST_F(ViewStackTest, InitTakesTheTaggedCanvasesAndClearsThem) {
    Engine::Transform* canvas = UIRoot::GetNormalCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject()->Name(), "Canvas");
    ASSERT_NE(Creator().UpperCanvas(), nullptr);
    EXPECT_EQ(Creator().UpperCanvas()->GetGameObject()->Name(), "UpperCanvas");
    world.Step();
    EXPECT_EQ(canvas->ChildCount(), 0);
    EXPECT_EQ(Creator().UpperCanvas()->ChildCount(), 0);
    ASSERT_NE(UiSingleton<Localization>::Instance(), nullptr);
    EXPECT_EQ(UiSingleton<Localization>::Instance()->GetText("hello"), "你好");
    EXPECT_NE(UIMaskManager::Instance(), nullptr);
    EXPECT_NE(UIComponentProvider::ViewCenter(), nullptr);
    EXPECT_NE(UIComponentProvider::ViewEventCenter(), nullptr);
}

TEST_F(ViewStackTest, NormalViewsPauseAndResumeUnderEachOther) {
    auto* battle = Show<BattleView>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->GetGameObject()->Name(), "BattleView");
    EXPECT_EQ(battle->GetTransform()->GetParent(), UIRoot::GetNormalCanvas());
    EXPECT_EQ(battle->GetGameObject()->GetRectTransform()->AnchoredPosition(), Engine::Vector2(0, 10));
    auto* home = Show<HomeView>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetTransform()->GetSiblingIndex(), UIRoot::GetNormalCanvas()->ChildCount() - 1);  // on top
    Hide(UIType::HomeView);
    EXPECT_EQ(Journal(), (Lines{"BattleView OnEnter", "BattleView OnPause", "HomeView OnEnter", "HomeView OnExit",
                                "BattleView OnResume"}));
    EXPECT_TRUE(home->IsDoomed());
    EXPECT_EQ(Contexts().NormalCount(), 1u);

    // A type shown again while its view lives reuses the view and enters it again.
    Journal().clear();
    EXPECT_EQ(Show<BattleView>(), battle);
    EXPECT_EQ(Journal(), (Lines{"BattleView OnPause", "BattleView OnEnter"}));
}

TEST_F(ViewStackTest, PoppingATypeThatIsNotOnTopIsRefused) {
    auto* battle = Show<BattleView>();
    auto* home = Show<HomeView>();
    Journal().clear();
    Hide(UIType::BattleView);
    EXPECT_TRUE(world.Log().Contains("Want to pop BattleView, get got HomeView"));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Contexts().NormalCount(), 2u);
    EXPECT_EQ(Contexts().PeekOrNull()->ViewType, &UIType::HomeView);
    EXPECT_FALSE(battle->IsDoomed());
    EXPECT_FALSE(home->IsDoomed());
}

TEST_F(ViewStackTest, UpperViewsAreNamedByTheirLiveCount) {
    auto* first = Show<OfflineView>();
    auto* second = Show<OfflineView>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "OfflineView1");
    EXPECT_EQ(second->GetGameObject()->Name(), "OfflineView2");
    EXPECT_EQ(first->GetTransform()->GetParent(), Creator().UpperCanvas());

    Hide(UIType::OfflineView);  // the oldest goes
    EXPECT_EQ(Journal(), (Lines{"OfflineView1 OnEnter", "OfflineView2 OnEnter", "OfflineView1 OnExit"}));
    EXPECT_TRUE(first->IsDoomed());
    auto* third = Show<OfflineView>();
    EXPECT_EQ(third->GetGameObject()->Name(), "OfflineView2");
    EXPECT_EQ(Contexts().UpperCount(), 2u);

    // An upper view does not pause the normal one; hiding a type with no showing does nothing.
    Journal().clear();
    Show<HomeView>();
    Show<OfflineView>();
    Hide(UIType::GuideView);
    EXPECT_EQ(Journal(), (Lines{"HomeView OnEnter", "OfflineView3 OnEnter"}));
}

TEST_F(ViewStackTest, TheInOutTypeIsTheViewClassesOwn) {
    const UIType* type = &UIType::ReforgeView;  // wrong on purpose
    auto* home = UIComponentProvider::ViewCenter()->CreateNormalView<HomeView>(type);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(type, &UIType::HomeView);
}

TEST_F(ViewStackTest, ParametersReachSetParamsOnlyWhenThereAreAny) {
    auto* home = Show<HomeView>();
    EXPECT_EQ(home->paramCalls, 0);
    Show<HomeView>(ViewParams{std::any(3), std::any(std::string("x"))});
    EXPECT_EQ(home->paramCalls, 1);
    ASSERT_EQ(home->received.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(home->received[0]), 3);

    // A typed view model takes the first parameter of its type; none of that type leaves it alone.
    auto* guide = Show<GuideView>(ViewParams{std::any(1), std::any(std::string("first")), std::any(std::string("b"))});
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->ViewModel(), "first");
    guide->SetParams(ViewParams{std::any(2)});
    EXPECT_EQ(guide->ViewModel(), "first");
}

TEST_F(ViewStackTest, FailedPushesAreLoggedAndLeaveTheStackAsItWas) {
    Show<BattleView>();
    Journal().clear();
    EXPECT_EQ(Show<StrayView>(), nullptr);  // no table entry
    EXPECT_EQ(Show<PreView>(), nullptr);    // no template in this content
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error) >= 2, true);
    int pushErrors = 0;
    for (auto& e : world.Log().Entries())
        if (e.text.rfind("error when push new View: ", 0) == 0) ++pushErrors;
    EXPECT_EQ(pushErrors, 2);
    EXPECT_EQ(Contexts().NormalCount(), 1u);
    EXPECT_EQ(Contexts().PeekOrNull()->ViewType, &UIType::BattleView);
    // The missing template's push had paused BattleView; it is resumed again.
    EXPECT_EQ(Journal(), (Lines{"BattleView OnPause", "BattleView OnResume"}));
}

}  // namespace
}  // namespace FrameworkTest
