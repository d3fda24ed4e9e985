// UI-queue handlers owned by components: a handler bound to a component that is gone is never invoked, a
// UiHandlerSet unregisters what it registered when its component goes, and a set released after its centre was
// replaced leaves both centres alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UiHandlerSet.h"
#include "framework/core/UiViewControllerCenter.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane::UIFrameWork;

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class UiReceiver : public Engine::Component {
public:
    UiHandlerSet handlers;
    std::string label;
    Engine::Task<> OnEvent(const UiEventArgs& args) {
        Heard().push_back(label + (args.Empty() ? "" : ":" + args.ToString()));
        return Engine::Tasks::CompletedTask();
    }
};

class UiHandlerSetTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Heard().clear();
        center = UiSingleton<UiViewControllerCenter>::Create();
    }
    void TearDown() override { UiSingleton<UiViewControllerCenter>::Destroy(); }

    UiReceiver* Make(const std::string& label) {
        UiReceiver* r = W().CreateGameObject(label)->AddComponent<UiReceiver>();
        r->label = label;
        return r;
    }

    UiViewControllerCenter* center = nullptr;
};

TEST_F(UiHandlerSetTest, AHandlerBoundToAComponentThatIsGoneIsNeverInvoked) {
    // Registered straight on the centre and never unregistered: without the check the queue calls into the
    // freed component (AddressSanitizer: heap-use-after-free).
    UiReceiver* gone = Make("gone");
    UiReceiver* stays = Make("stays");
    center->RegisterUiEventHandler("coin.modify", UiEventHandler::Bind(gone, &UiReceiver::OnEvent));
    center->RegisterUiEventHandler("coin.modify", UiEventHandler::Bind(stays, &UiReceiver::OnEvent));
    W().Destroy(gone->GetGameObject());
    center->TriggerUiEvent("coin.modify", 1);
    world.Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"gone:1", "stays:1"})) << "a doomed receiver answers until the frame ends";

    Heard().clear();
    center->TriggerUiEvent("coin.modify", 2);
    world.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"stays:2"});
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(UiHandlerSetTest, TheSetUnregistersWhatItRegisteredWhenItsComponentGoes) {
    UiReceiver* a = Make("a");
    UiReceiver* b = Make("b");
    EXPECT_TRUE(a->handlers.Register("battle.enter", a, &UiReceiver::OnEvent));
    EXPECT_TRUE(a->handlers.Register("coin.modify", a, &UiReceiver::OnEvent));
    EXPECT_TRUE(b->handlers.Register("battle.enter", b, &UiReceiver::OnEvent));
    EXPECT_EQ(a->handlers.Count(), 2u);
    EXPECT_TRUE(a->handlers.RegisteredWith(center));

    W().Destroy(a->GetGameObject());
    center->TriggerUiEvent("battle.enter");
    center->TriggerUiEvent("coin.modify");
    world.Step();
    Heard().clear();

    center->TriggerUiEvent("battle.enter");
    center->TriggerUiEvent("coin.modify");
    world.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"b"});
    // The removal was queued by the set and applied; nothing complains of a handler it cannot find.
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(UiHandlerSetTest, ASetReleasedAfterItsCentreWasReplacedLeavesBothAlone) {
    UiReceiver* a = Make("a");
    a->handlers.Register("battle.enter", a, &UiReceiver::OnEvent);
    // The UI root makes the centre again: the old one and its handler sets go.
    center = UiSingleton<UiViewControllerCenter>::Create();
    EXPECT_FALSE(a->handlers.RegisteredWith(center));
    EXPECT_EQ(a->handlers.Count(), 0u);

    // Without the centre's life token this unregisters through a dangling pointer.
    a->handlers.Clear();
    a->handlers.Register("battle.enter", a, &UiReceiver::OnEvent);
    EXPECT_TRUE(a->handlers.RegisteredWith(center));
    center->TriggerUiEvent("battle.enter");
    world.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"a"});

    UiSingleton<UiViewControllerCenter>::Destroy();
    center = nullptr;
    W().Destroy(a->GetGameObject());
    world.Step();
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(UiHandlerSetTest, RegistersOnTheProvidersCentreByDefaultAndRefusesWithoutOne) {
    UiReceiver* a = Make("a");
    EXPECT_TRUE(a->handlers.Register("x", UiEventHandler([](const UiEventArgs&) {
        Heard().push_back("lambda");
        return Engine::Tasks::CompletedTask();
    }, "x", a)));
    EXPECT_TRUE(a->handlers.RegisteredWith(UIComponentProvider::ViewEventCenter()));
    EXPECT_FALSE(a->handlers.Register("x", UiEventHandler())) << "an empty handler is refused";

    UiSingleton<UiViewControllerCenter>::Destroy();
    center = nullptr;
    ASSERT_EQ(UIComponentProvider::ViewEventCenter(), nullptr);
    EXPECT_FALSE(a->handlers.Register("y", a, &UiReceiver::OnEvent));
    EXPECT_EQ(a->handlers.Count(), 0u);
}

}  // namespace
