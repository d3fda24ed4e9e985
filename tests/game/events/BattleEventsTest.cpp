// Every battle message carries its own simple class name as Type, whoever builds it, and its payload in the
// JSON form the bus traces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/events/BattleEvents.h"

namespace {

using namespace Korvane;

// Checks battle messages on their own, with no bus or world. The first test walks a table that
// pairs each expected name with a factory, builds one message per row and lets it die at the end
// of the pass. The second compares whole JSON strings and tries the class query through a base
// reference.
struct Named {
    std::string expected;
    std::function<std::shared_ptr<EventMessage>()> make;
};

// The class survives only inside the factory, which returns a base pointer, so different messages
// fit in one vector. T must be default constructible, so a payload message listed here needs a
// constructor without arguments too.
template <class T>
Named Entry(const char* name) {
    return {name, [] { return std::make_shared<T>(); }};
}

TEST(BattleEventsTest, TypeIsTheSimpleClassName) {
    const std::vector<Named> all = {
        Entry<EventMessage>("EventMessage"),
        Entry<GameEvent>("GameEvent"),
        Entry<GameLifetimeEvent>("GameLifetimeEvent"),
        Entry<BulletShootEvent>("BulletShootEvent"),
        Entry<BulletHitEvent>("BulletHitEvent"),
        Entry<BulletDiedEvent>("BulletDiedEvent"),
        Entry<BulletAllDiedEvent>("BulletAllDiedEvent"),
        Entry<PlayerTurnStartEvent>("PlayerTurnStartEvent"),
        Entry<PlayerTurnAvailableEvent>("PlayerTurnAvailableEvent"),
        Entry<PlayerTurnEndEvent>("PlayerTurnEndEvent"),
        Entry<MonsterTurnPreStartEvent>("MonsterTurnPreStartEvent"),
        Entry<MonsterTurnStartEvent>("MonsterTurnStartEvent"),
        Entry<MonsterTurnAvailableEvent>("MonsterTurnAvailableEvent"),
        Entry<MonsterHitEvent>("MonsterHitEvent"),
        Entry<MonsterTurnEndEvent>("MonsterTurnEndEvent"),
        Entry<MonsterDiedEvent>("MonsterDiedEvent"),
        Entry<MapMoveEndEvent>("MapMoveEndEvent"),
        Entry<StageGainEvent>("StageGainEvent"),
        Entry<StageFailEvent>("StageFailEvent"),
        Entry<StageRepeatEvent>("StageRepeatEvent"),
        Entry<ReforgeCompleteEvent>("ReforgeCompleteEvent"),
    };
    for (const Named& n : all) {
        auto msg = n.make();
        EXPECT_EQ(msg->Type, n.expected);
        EXPECT_EQ(msg->ToString(), n.expected);
        // EventMessage fails the suffix test and the two base events are left out by name; the
        // remaining rows must derive from GameLifetimeEvent. A class whose name does not end in
        // "Event" would skip this check silently.
        if (n.expected.ends_with("Event") && n.expected != "GameEvent" && n.expected != "GameLifetimeEvent") {
            EXPECT_NE(dynamic_cast<GameLifetimeEvent*>(msg.get()), nullptr) << n.expected;
        }
    }
    // Payload constructors go through the same naming.
    EXPECT_EQ(BulletHitEvent(true, false).Type, "BulletHitEvent");
    EXPECT_EQ(BulletAllDiedEvent(true).Type, "BulletAllDiedEvent");
    EXPECT_EQ(MonsterHitEvent(3, "claw_crt", true).Type, "MonsterHitEvent");
}

TEST(BattleEventsTest, PayloadsAppearInTheJsonForm) {
    MonsterHitEvent hit(12.5f, "claw_crt", true);
    // The comparison is on text, so key order counts: Type first, then the fields in a fixed
    // order. 12.5 is exact in binary, so the float prints without a rounding tail.
    EXPECT_EQ(hit.ToJson().dump(), R"({"Type":"MonsterHitEvent","Damage":12.5,"EffectName":"claw_crt","Critical":true})");
    BulletDiedEvent died;
    died.Hit = true;
    EXPECT_EQ(died.ToJson().dump(), R"({"Type":"BulletDiedEvent","Hit":true,"HitCrucial":false,"IsBakudan":false})");
    EXPECT_EQ(PlayerTurnStartEvent().ToJson().dump(), R"({"Type":"PlayerTurnStartEvent"})");
    // As<T> is how listeners test the class before reading a payload.
    const EventMessage& asBase = hit;
    // The static type here is the base, so the answer can come only from the object's run-time
    // class.
    EXPECT_NE(asBase.As<MonsterHitEvent>(), nullptr);
    EXPECT_EQ(asBase.As<BulletHitEvent>(), nullptr);
}

}  // namespace
