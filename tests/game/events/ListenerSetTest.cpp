// Battle-bus listeners owned by components: a receiver that is gone is never called (whether or not it
// unregistered), a ListenerSet removes exactly what it added when its component goes, and releasing it after
// the bus is gone is harmless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/events/ListenerSet.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

/// Registers straight on the bus and never unregisters: the way a forgotten removal looks.
class CarelessListener : public Engine::Component {
public:
    std::string label = "careless";
    void Listen() { EventManager::Instance()->AddEventListener<PlayerTurnStartEvent>(EventCallback(this, &CarelessListener::On)); }
    void ListenByLambda() {
        EventManager::Instance()->AddEventListener<PlayerTurnStartEvent>(EventCallback::FromCallable(
            [this](const EventMessage& m) { Heard().push_back(label + " lambda " + m.Type); }, this));
    }
    void On(const EventMessage& m) { Heard().push_back(label + " " + m.Type); }
};

/// Listens through a ListenerSet member, to a member function and to a typed lambda.
class OwnedListener : public Engine::Component {
public:
    ListenerSet listeners;
    std::string label = "owned";
    void Listen() {
        listeners.Listen<PlayerTurnStartEvent>(this, &OwnedListener::On);
        listeners.Listen<BulletAllDiedEvent>(this, [this](const BulletAllDiedEvent& e) {
            Heard().push_back(label + " all died hit=" + (e.Hit ? "1" : "0"));
        });
    }
    void On(const EventMessage& m) { Heard().push_back(label + " " + m.Type); }
};

class ListenerSetTest : public Testing::WorldTest {
protected:
    void SetUp() override { Heard().clear(); }

    template <class C>
    C* Make(const std::string& label) {
        C* c = W().CreateGameObject(label)->AddComponent<C>();
        c->label = label;
        return c;
    }
    void Post(EventMessagePtr msg) { EventManager::Instance()->QueueMessage(std::move(msg)); }
    static size_t Listeners(const char* name) { return EventManager::Instance()->ListenerCount(name); }
};

TEST_F(ListenerSetTest, AReceiverWhoseObjectIsGoneIsSkippedAndDropped) {
    // Without the check the bus calls into freed memory here (AddressSanitizer: heap-use-after-free).
    for (bool byLambda : {false, true}) {
        SCOPED_TRACE(byLambda ? "lambda with owner" : "member function");
        Heard().clear();
        CarelessListener* gone = Make<CarelessListener>("gone");
        CarelessListener* stays = Make<CarelessListener>("stays");
        byLambda ? gone->ListenByLambda() : gone->Listen();
        byLambda ? stays->ListenByLambda() : stays->Listen();

        // Destroyed but not yet gone: it still hears the message of this frame, as doomed objects still answer.
        W().Destroy(gone->GetGameObject());
        Post(std::make_shared<PlayerTurnStartEvent>());
        world.Step();
        const std::string suffix = byLambda ? " lambda PlayerTurnStartEvent" : " PlayerTurnStartEvent";
        EXPECT_EQ(Heard(), (std::vector<std::string>{"gone" + suffix, "stays" + suffix}));

        Heard().clear();
        Post(std::make_shared<PlayerTurnStartEvent>());
        world.Step();
        EXPECT_EQ(Heard(), std::vector<std::string>{"stays" + suffix});
        EXPECT_EQ(Listeners("PlayerTurnStartEvent"), 1u) << "the dead receiver's entry is dropped";
        W().Destroy(stays->GetGameObject());
        world.Step(2);
    }
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(ListenerSetTest, TheSetRemovesWhatItAddedWhenItsComponentGoes) {
    OwnedListener* a = Make<OwnedListener>("a");
    OwnedListener* b = Make<OwnedListener>("b");
    a->Listen();
    b->Listen();
    EXPECT_EQ(a->listeners.Count(), 2u);
    EXPECT_EQ(Listeners("PlayerTurnStartEvent"), 2u);

    W().Destroy(a->GetGameObject());
    world.Step();  // destruction runs at the end of this frame
    EXPECT_EQ(Listeners("PlayerTurnStartEvent"), 1u) << "removed at once, not left for a delivery to drop";
    EXPECT_EQ(Listeners("BulletAllDiedEvent"), 1u);

    Post(std::make_shared<PlayerTurnStartEvent>());
    Post(std::make_shared<BulletAllDiedEvent>(true));
    world.Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"b PlayerTurnStartEvent", "b all died hit=1"}));
}

TEST_F(ListenerSetTest, ListeningTwiceToOneClassAddsOneListenerAndClearStopsIt) {
    OwnedListener* a = Make<OwnedListener>("a");
    EXPECT_TRUE(a->listeners.Listen<PlayerTurnStartEvent>(a, &OwnedListener::On));
    EXPECT_FALSE(a->listeners.Listen<PlayerTurnStartEvent>(a, &OwnedListener::On)) << "the bus refuses the same listener";
    EXPECT_EQ(a->listeners.Count(), 1u);

    a->listeners.Clear();
    EXPECT_TRUE(a->listeners.Empty());
    Post(std::make_shared<PlayerTurnStartEvent>());
    world.Step();
    EXPECT_TRUE(Heard().empty());
    // A cleared set can listen again.
    EXPECT_TRUE(a->listeners.Listen<PlayerTurnStartEvent>(a, &OwnedListener::On));
    Post(std::make_shared<PlayerTurnStartEvent>());
    world.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"a PlayerTurnStartEvent"});
}

TEST_F(ListenerSetTest, ReleasingAfterTheBusIsGoneTouchesNothing) {
    // The component outlives the bus (shutdown order, or the bus destroyed on its own).
    OwnedListener* a = Make<OwnedListener>("a");
    a->Listen();
    W().Destroy(EventManager::Instance()->GetGameObject());
    world.Step();
    ASSERT_FALSE(EventManager::HasInstance());
    EXPECT_EQ(a->listeners.Count(), 0u) << "nothing is held on a bus that went";
    W().Destroy(a->GetGameObject());
    world.Step();
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(ListenerSetTest, AListenerAddedByASetDuringDeliveryHearsOnlyLaterMessages) {
    OwnedListener* late = Make<OwnedListener>("late");
    ListenerSet trigger;
    trigger.Listen<PlayerTurnStartEvent>(late, [late](const PlayerTurnStartEvent&) {
        Heard().push_back("trigger");
        late->Listen();
    });
    Post(std::make_shared<PlayerTurnStartEvent>());
    world.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"trigger"});
    Heard().clear();
    Post(std::make_shared<PlayerTurnStartEvent>());
    world.Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"trigger", "late PlayerTurnStartEvent"}));
}

TEST_F(ListenerSetTest, ASetFromAnEarlierWorldStartsAfreshOnTheNewBus) {
    ListenerSet kept;  // outlives the world, as a static manager's member would
    OwnedListener* first = Make<OwnedListener>("first");
    kept.Listen<PlayerTurnStartEvent>(first, &OwnedListener::On);
    world.Restart();
    OwnedListener* second = Make<OwnedListener>("second");
    EXPECT_EQ(kept.Count(), 0u);
    EXPECT_TRUE(kept.Listen<PlayerTurnStartEvent>(second, &OwnedListener::On));
    EXPECT_EQ(kept.Count(), 1u);
    Post(std::make_shared<PlayerTurnStartEvent>());
    world.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"second PlayerTurnStartEvent"});
    kept.Clear();
    EXPECT_EQ(Listeners("PlayerTurnStartEvent"), 0u);
}

}  // namespace
