// UIRoot::Init makes the framework once per scene: a second call keeps the centres (and every UI event handler
// registered with them), while a new scene, whose canvases are new, gets them made afresh.
#include <gtest/gtest.h>

#include "framework/core/UIRoot.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/manager/UICreateManager.h"
#include "tests/framework/UiTestWorld.h"

namespace FrameworkTest {
namespace {

class UIRootTest : public UiTestWorld {
protected:
    /// A handler on the current controller centre that counts its calls.
    void CountPings() {
        UiViewControllerCenter::Instance()->RegisterUiEventHandler(
            "ping", UiEventHandler([this](const UiEventArgs&) -> Engine::Task<> {
                ++pings;
                return Engine::Tasks::CompletedTask();
            }, "counter"));
    }
    int Ping() {
        UiViewControllerCenter::Instance()->TriggerUiEvent("ping");
        world.Step();
        return pings;
    }
    Engine::Transform* SceneCanvas() { return W().FindWithTag("UICanvas")->GetTransform(); }

    int pings = 0;
};

TEST_F(UIRootTest, ASecondInitInTheSameSceneKeepsTheCentresAndTheirHandlers) {
    ASSERT_TRUE(UIRoot::IsInitialized());
    CountPings();
    UiViewControllerCenter* center = UiViewControllerCenter::Instance();
    UICreateManager* creator = UICreateManager::Instance();
    Engine::GameObject* shown = W().CreateGameObject("Shown", SceneCanvas(), true);

    EXPECT_FALSE(UIRoot::Init());
    EXPECT_EQ(UiViewControllerCenter::Instance(), center);
    EXPECT_EQ(UICreateManager::Instance(), creator);
    EXPECT_EQ(Ping(), 1) << "the handler registered before the second Init still fires";
    EXPECT_FALSE(shown->IsDoomed()) << "the canvas was not cleared again";
}

TEST_F(UIRootTest, ANewSceneOrDestroyedCentresGetTheFrameworkMadeAgain) {
    Engine::Transform* oldCanvas = SceneCanvas();
    ASSERT_EQ(UIRoot::GetNormalCanvas(), oldCanvas);
    ASSERT_TRUE(W().LoadSceneNow("UiTest"));
    EXPECT_FALSE(UIRoot::IsInitialized());
    EXPECT_TRUE(UIRoot::Init());
    EXPECT_EQ(UIRoot::GetNormalCanvas(), SceneCanvas()) << "the new scene's canvas";
    EXPECT_FALSE(UIRoot::Init());

    UiViewControllerCenter::Destroy();
    EXPECT_FALSE(UIRoot::IsInitialized());
    EXPECT_TRUE(UIRoot::Init());
    ASSERT_NE(UiViewControllerCenter::Instance(), nullptr);
    CountPings();
    EXPECT_EQ(Ping(), 1);
}

}  // namespace
}  // namespace FrameworkTest
