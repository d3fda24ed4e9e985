// PostBattleMessage: queues on the bus for a later frame, and drops the message once the bus is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;

// One recording callback listens for two event types while the test posts both, steps the world to
// have them delivered, then destroys the bus's object and posts again.
class BattleBusTest : public Testing::WorldTest {};

TEST_F(BattleBusTest, PostsAreDeliveredInOrderInALaterFrameAndDroppedOnceTheBusIsGone) {
    std::vector<std::string> heard;
    EventManager* bus = EventManager::Instance();
    auto record = EventCallback::FromCallable([&heard](const EventMessage& m) {
        const auto* hit = m.As<BulletHitEvent>();
        // A hit posted with (true, false) is recorded with " vital", so its payload came through
        // the queue; the turn event is no hit and leaves its bare type name.
        heard.push_back(m.Type + (hit ? std::string(hit->HitCrucial ? " vital" : " body") : ""));
    });
    bus->AddEventListener<BulletHitEvent>(record);
    bus->AddEventListener<MonsterTurnStartEvent>(record);

    EXPECT_TRUE(PostBattleMessage<BulletHitEvent>(true, false));
    EXPECT_TRUE(PostBattleMessage(std::make_shared<MonsterTurnStartEvent>()));
    // A null message is refused and adds no third entry after the step.
    EXPECT_FALSE(PostBattleMessage(nullptr));
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"BulletHitEvent vital", "MonsterTurnStartEvent"}));

    W().Destroy(bus->GetGameObject());
    world.Step();
    EXPECT_FALSE(PostBattleMessage<MonsterTurnStartEvent>()) << "the bus is not made again at shutdown";
    // Asked after the refused post, so a bus created by that post would show here.
    EXPECT_FALSE(EventManager::HasInstance());
}

}  // namespace
