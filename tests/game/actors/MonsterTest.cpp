// The monster actor on the shipped templates and controller: its act script, turns, damage and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/actors/Monster.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/HpBarBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "game/field/MonsterIndicatorBehaviour.h"
#include "game/utility/PixelTo3D.h"
#include "tests/game/field/FieldTestWorld.h"
#include "tests/game/flight/FlightTestWorld.h"

namespace {

using Korvane::Monster;

// Checks the act script parser on its own with a table of scripts, then plays whole monsters in a
// stepped world. Tests queue turn messages on the event bus, step the clock and read what comes
// back: hits with their times from a listener, and turn starts, turn ends and deaths from the
// message log. A monster turn runs one script entry and ends with MonsterTurnEndEvent, while
// damage plays a hurt that ends by handing over with MonsterTurnStartEvent. Bus messages arrive on
// a later frame, so tests step the world before they check.
struct ParseCase {
    const char* script;
    bool ok;
    std::vector<std::string> names;
    std::vector<float> values;
    std::vector<std::vector<std::string>> subActs;
    std::vector<std::vector<std::string>> icons;
};

TEST(MonsterActScript, ParsesEntriesSubActsAndIcons) {
    const std::vector<ParseCase> cases = {
        {"atk,10;guard,2.5;heal,1", true, {"atk", "guard", "heal"}, {10, 2.5f, 1}, {{}, {}, {}},
         {{"atk"}, {"guard"}, {"heal"}}},
        {"crtAtk,1;standby,0", true, {"crtAtk", "standby"}, {1, 0}, {{}, {}}, {{"crtAtk"}, {"standby"}}},
        {"rndAct,atk,guard,heal", true, {"rndAct"}, {0}, {{"atk", "guard", "heal"}}, {{"rndAct"}}},
        {"doubleAct,atk,crtAtk;atk,1", true, {"doubleAct", "atk"}, {0, 1}, {{"atk", "crtAtk"}, {}},
         {{"atk", "crtAtk"}, {"atk"}}},
        {"heal,lots", true, {"heal"}, {0}, {{}}, {{"heal"}}},  // a value that does not parse stays 0
        {"atk", false, {}, {}, {}, {}},                        // a simple entry needs its value field
        {"atk,1;guard", false, {}, {}, {}, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<Monster::ActionClass> acts;
        std::vector<std::vector<std::string>> icons;
        std::string error;
        // For a rejected script only the error text is checked, so callers should not rely on what
        // acts and icons hold afterwards.
        ASSERT_EQ(Monster::FillAction(c.script, acts, icons, error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Stops the test on a wrong count, as the loop below indexes the expected lists by the
        // same i.
        ASSERT_EQ(acts.size(), c.names.size());
        for (size_t i = 0; i < acts.size(); ++i) {
            EXPECT_EQ(acts[i].ActName, c.names[i]);
            EXPECT_FLOAT_EQ(acts[i].ActValue, c.values[i]);
            EXPECT_EQ(acts[i].SubActName, c.subActs[i]);
        }
        EXPECT_EQ(icons, c.icons);
    }
}

class MonsterTest : public FieldTesting::FieldTest {
protected:
    MonsterTest() {
        Korvane::RegisterActorComponents();
        MakeUpperCanvas();
        auto* bus = Korvane::EventManager::Instance();
        // The log is used for counts only; this listener also copies each hit's payload and notes
        // its arrival time. The cast holds because the listener is registered for MonsterHitEvent
        // alone.
        bus->AddEventListener<Korvane::MonsterHitEvent>(Korvane::EventCallback::FromCallable(
            [this](const Korvane::EventMessage& m) {
                hits.push_back(static_cast<const Korvane::MonsterHitEvent&>(m));
                hitTimes.push_back(W().GetClock().Time());
            }));
        log.Listen<Korvane::MonsterTurnEndEvent>();
        log.Listen<Korvane::MonsterTurnStartEvent>();
        log.Listen<Korvane::MonsterDiedEvent>();
    }

    /// A monster as the factory builds one: the component and its animator on one object under a parent, with
    /// the HP bar, effect player, indicator row and hint bubble as children.
    Monster* MakeMonster(const std::string& script) {
        // The parent matters: a knock-back moves this object and not the monster itself.
        Engine::GameObject* parent = W().CreateGameObject("MonsterParent");
        Engine::GameObject* go = W().CreateGameObject("Slime", parent->GetTransform());
        go->AddComponent<Engine::Animator>()->SetController("Animation/Monster/monster_anim");
        Monster* m = go->AddComponent<Monster>();
        Instantiate("Prefab/HpBar", go->GetTransform());
        Instantiate("Prefab/fx", go->GetTransform());
        Engine::GameObject* row = W().CreateGameObject("Indicators", go->GetTransform());
        row->AddComponent<Korvane::IndicatorHolderBehaviour>();
        Instantiate("Prefab/Hint", go->GetTransform());
        m->Info.Config.Id = 7;
        m->Info.Config.Hp = 100;
        m->Info.Config.Atk = 20;
        m->Info.Config.Act = script;
        m->Info.Config.AtkAnim = "monster_attack";
        m->Info.Config.AtkPoint = 0.45f;
        m->Info.Config.AtkFx = "claw";
        m->Info.Config.AtkSFx = "monster_atk";
        // Percentages of the base stats: 100 x 150 / 100 = 150 hp and 20 x 200 / 100 = 40 attack.
        // The damage numbers in the tests below follow from these two.
        m->Info.ScaleConfig = {1, 150, 200};  // hp 150, atk 40
        m->PxPos = {510, 300};
        // Comes last, because it scales the stats, parses the script and sets up the HP bar and
        // indicators from what was filled in above.
        m->Initialize();
        return m;
    }

    void StartMonsterTurn() {
        Korvane::EventManager::Instance()->QueueMessage(std::make_shared<Korvane::MonsterTurnAvailableEvent>());
    }
    /// Starts a monster turn and steps until it ends; returns the seconds it took.
    double PlayTurn() {
        // Counted before the start, so the helper can be called again and waits for a new turn
        // end, not an earlier one.
        int ends = log.Count("MonsterTurnEndEvent");
        double start = W().GetClock().Time();
        StartMonsterTurn();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After 600 steps the wait gives up and the test is marked failed.
        EXPECT_TRUE(world.StepUntil([&] { return log.Count("MonsterTurnEndEvent") > ends; }, 600));
        return W().GetClock().Time() - start;
    }

    // An indicator's state shows in the sprite of its frame, so tests compare sprite names: next,
    // done or format.
    static std::string FrameName(const Engine::Ref<Korvane::MonsterIndicatorBehaviour>& i) {
        return i->Frame()->GetSprite()->Name();
    }

    FieldTesting::MessageLog log;
    std::vector<Korvane::MonsterHitEvent> hits;
    std::vector<double> hitTimes;
};

TEST_F(MonsterTest, InitializeScalesStatsAndBuildsOneIndicatorPerEntry) {
    Monster* m = MakeMonster("atk,1;doubleAct,atk,crtAtk;heal,1");
    EXPECT_FLOAT_EQ(m->hpMax, 150);
    EXPECT_FLOAT_EQ(m->CurHp(), 150);
    EXPECT_FLOAT_EQ(m->originAtk, 40);
    EXPECT_FLOAT_EQ(m->HpBar->GetMax(), 150);
    // The count goes by entry: the double act draws two icons but has a single indicator.
    ASSERT_EQ(m->indicators.size(), 3u);
    EXPECT_EQ(m->GetAction().ActName, "atk");
}

TEST_F(MonsterTest, BadScriptLeavesTheMonsterWithoutTurns) {
    Monster* m = MakeMonster("atk,1;guard");
    // One bad entry discards the whole script, including the valid "atk,1" before it.
    EXPECT_TRUE(m->actions.empty());
    EXPECT_TRUE(world.Log().ContainsSubstring("bad act script"));
    StartMonsterTurn();
    // Three seconds is well beyond the length of a turn, so a turn that did start would have ended
    // by now.
    world.Advance(3);
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 0);
}

TEST_F(MonsterTest, AttackHitsAtItsPointAndEndsTheTurnOnceAtTheAnimationEnd) {
    Monster* m = MakeMonster("atk,1;guard,1");
    double start = W().GetClock().Time();
    StartMonsterTurn();
    ASSERT_TRUE(world.StepUntil([&] { return !hits.empty(); }, 300));
    // AtkPoint is in seconds from the start of the attack. The tolerance leaves room for the
    // message's delivery and for whole frames.
    EXPECT_NEAR(hitTimes[0] - start, 0.45, 0.06);
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 0);  // the hit lands before the attack animation ends
    EXPECT_FLOAT_EQ(hits[0].Damage, 40);
    // The effect name is AtkFx plus a suffix for the kind of attack; the critical attack gives
    // "claw_crt".
    EXPECT_EQ(hits[0].EffectName, "claw_normative");
    EXPECT_FALSE(hits[0].Critical);
    ASSERT_TRUE(world.StepUntil([&] { return log.Count("MonsterTurnEndEvent") == 1; }, 300));
    EXPECT_NEAR(W().GetClock().Time() - start, 0.8, 0.08);
    // The extra time would reveal a second hit or a second turn end from the same animation.
    world.Advance(2);
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 1);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(m->curTurnCount, 1);
    // GetAction looks ahead: once a turn has been played it returns the entry for the next one.
    EXPECT_EQ(m->GetAction().ActName, "guard");
}

TEST_F(MonsterTest, CriticalAttackHitsAtOneAndAHalfTimesAttack) {
    MakeMonster("crtAtk,1");
    PlayTurn();
    ASSERT_EQ(hits.size(), 1u);
    // 40 x 1.5 = 60.
    EXPECT_FLOAT_EQ(hits[0].Damage, 60);
    EXPECT_EQ(hits[0].EffectName, "claw_crt");
    EXPECT_TRUE(hits[0].Critical);
}

TEST_F(MonsterTest, AttackGuardHealCycleResetsTheIndicatorsWhenItWraps) {
    Monster* m = MakeMonster("atk,1;guard,1;heal,1");
    EXPECT_EQ(FrameName(m->indicators[0]), "indicator_next");
    PlayTurn();
    EXPECT_EQ(FrameName(m->indicators[0]), "indicator_done");
    EXPECT_EQ(FrameName(m->indicators[1]), "indicator_next");

    double guardTurn = PlayTurn();
    EXPECT_TRUE(m->InDefense());
    EXPECT_FLOAT_EQ(m->DefensivePower, 0.5f);
    // The guard turn lasts as long as its effect plus the half second that an act without an
    // attack animation takes.
    EXPECT_NEAR(guardTurn, 0.5 + Korvane::FxBehaviour::GuardSeconds, 0.1);
    EXPECT_EQ(hits.size(), 1u);

    // DealDamage takes off the full amount even from a guarding monster, 150 - 100 = 50;
    // DefensivePower is not applied inside it.
    m->DealDamage(100, false);  // hp 50; still guarding until the next act
    EXPECT_TRUE(m->InDefense());
    EXPECT_FLOAT_EQ(m->CurHp(), 50);
    world.Advance(1);  // the hurt animation ends
    PlayTurn();
    // Starting the next act drops the guard, whatever that act is.
    EXPECT_FALSE(m->InDefense());
    // 50 + 0.3 x 150 = 95: the heal is a share of the maximum, not of the hp that is left.
    EXPECT_FLOAT_EQ(m->CurHp(), 95);  // 30 % of 150
    EXPECT_FLOAT_EQ(m->HpBar->GetHp(), 95);
    EXPECT_EQ(FrameName(m->indicators[2]), "indicator_done");
    EXPECT_EQ(FrameName(m->indicators[0]), "indicator_next");

    PlayTurn();  // attack again: the script wrapped
    EXPECT_EQ(hits.size(), 2u);
    // The count keeps growing past the script's length, so the entry is found by wrapping: after 4
    // turns of a 3-entry script, entry 1 is next.
    EXPECT_EQ(m->curTurnCount, 4);
    // The wrap resets the row; the attack's own indicator is not marked done, the guard's is next.
    EXPECT_EQ(FrameName(m->indicators[0]), "indicator_format");
    EXPECT_EQ(FrameName(m->indicators[1]), "indicator_next");
    EXPECT_EQ(FrameName(m->indicators[2]), "indicator_format");
}

TEST_F(MonsterTest, HealIsCappedAtMaximum) {
    Monster* m = MakeMonster("heal,1");
    m->DealDamage(10, false);
    world.Advance(1);
    PlayTurn();
    // 150 - 10 = 140, and a heal of 45 would give 185, so the cap holds it at 150.
    EXPECT_FLOAT_EQ(m->CurHp(), 150);
}

TEST_F(MonsterTest, UnknownActWarnsAndEndsTheTurnAfterHalfASecond) {
    // The parser does not check act names, so an unknown one is first noticed when its turn is
    // played.
    Monster* m = MakeMonster("dance,1");
    double took = PlayTurn();
    EXPECT_NEAR(took, 0.5, 0.06);
    EXPECT_TRUE(world.Log().Contains("Monster: unknown act \"dance\"; it does nothing"));
    EXPECT_TRUE(hits.empty());
    // The turn still counts, so the script moves on and the battle does not stall on this entry.
    EXPECT_EQ(m->curTurnCount, 1);
    world.Advance(1);
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 1);
}

TEST_F(MonsterTest, DoubleActAttacksTwiceInOneTurn) {
    Monster* m = MakeMonster("doubleAct,atk,crtAtk;heal,1");
    PlayTurn();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].Damage, 40);
    EXPECT_FLOAT_EQ(hits[1].Damage, 60);
    EXPECT_EQ(FrameName(m->indicators[0]), "indicator_done");  // both halves counted
    EXPECT_EQ(FrameName(m->indicators[1]), "indicator_next");
    // Waits for a possible second turn end, which would come if each half closed the turn by
    // itself.
    world.Advance(2);
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 1);
}

TEST_F(MonsterTest, DoubleActStopsWhenThePlayerDied) {
    Monster* m = MakeMonster("doubleAct,atk,crtAtk");
    // Reports the player dead as soon as the first hit has been recorded, which is before the
    // second half begins.
    m->PlayerAlive = [this] { return hits.empty(); };
    StartMonsterTurn();
    // PlayTurn cannot be used here: it waits for a turn end that a dead player never gets.
    world.Advance(4);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 0);
}

TEST_F(MonsterTest, RandomEntriesPickEachSubActOnce) {
    // The three entries offer the same choices, and an act picked in one turn is left out in the
    // next, so three turns use up all three.
    Monster* m = MakeMonster("rndAct,atk,guard,heal;rndAct,atk,guard,heal;rndAct,atk,guard,heal");
    for (int turn = 0; turn < 3; ++turn) {
        PlayTurn();
        world.Advance(0.1);
    }
    std::vector<std::string> picked = m->executedRndActions;
    // The picks come in random order, so they are sorted before comparing.
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<std::string>{"atk", "guard", "heal"}));
    // Only the attack hits, and it was picked exactly once.
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(MonsterTest, HurtEndsWithMonsterTurnStart) {
    Monster* m = MakeMonster("atk,1");
    EXPECT_FALSE(m->DealDamage(30, false));
    EXPECT_FLOAT_EQ(m->CurHp(), 120);
    world.Advance(0.1);
    // Lands 0.1 s into the first hurt. The restart replaces that hurt's end, so two hits give a
    // single turn start.
    EXPECT_FALSE(m->DealDamage(30, true));  // a second hit restarts the hurt
    world.Advance(2);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 1);
    EXPECT_EQ(m->GetComponent<Engine::Animator>()->GetInteger("State"), 11);
}

TEST_F(MonsterTest, DamageToZeroKillsAndTheDeadMonsterStopsListening) {
    Monster* m = MakeMonster("atk,1");
    Engine::Ref<Monster> ref(m);
    // DealDamage returns true only for the blow that kills.
    EXPECT_TRUE(m->DealDamage(1000, false));
    // 150 - 1000 is held at 0 and does not go negative.
    EXPECT_FLOAT_EQ(m->CurHp(), 0);
    EXPECT_EQ(m->GetComponent<Engine::Animator>()->GetInteger("State"), 12);
    ASSERT_TRUE(world.StepUntil([&] { return log.Count("MonsterDiedEvent") == 1; }, 600));
    // Lets the destruction take effect; from here on m points to a destroyed object and must not
    // be used.
    world.Step(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 0);
    // Sent after the object is gone: a listener left on the bus would be called here and show up
    // as a hit or a turn end.
    StartMonsterTurn();
    world.Advance(2);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 0);
}

TEST_F(MonsterTest, StandbyShowsTheHintDuringThePlayerTurnBeforeIt) {
    Monster* m = MakeMonster("standby,1;atk,1");
    auto* bus = Korvane::EventManager::Instance();
    bus->QueueMessage(std::make_shared<Korvane::PlayerTurnAvailableEvent>());
    world.Step(2);
    // The hint is decided when the player's turn opens, from the act the monster will play next.
    EXPECT_TRUE(m->HintBhv->NeedShow());
    bus->QueueMessage(std::make_shared<Korvane::PlayerTurnEndEvent>());
    world.Step(2);
    EXPECT_FALSE(m->HintBhv->NeedShow());
    // Plays the standby, which makes the attack the coming act.
    PlayTurn();
    bus->QueueMessage(std::make_shared<Korvane::PlayerTurnAvailableEvent>());
    world.Step(2);
    EXPECT_FALSE(m->HintBhv->NeedShow());  // the coming act is an attack
}

TEST_F(MonsterTest, AShotHandsTheTurnOverOnceAfterItsLastBullet) {
    Monster* m = MakeMonster("atk,1");
    // Stands in for the real bullets: pending tells the monster whether the shot still has bullets
    // in the air.
    auto* shot = W().CreateGameObject("Bullets")->AddComponent<FlightTesting::StandInBulletCenter>();
    auto* bus = Korvane::EventManager::Instance();
    // A new player turn allows one more hand-over; without it the later parts of the test would
    // stay at the first count.
    auto newPlayerTurn = [&] {
        bus->QueueMessage(std::make_shared<Korvane::PlayerTurnAvailableEvent>());
        world.Step(2);
    };

    // The first bullet's hurt ends while the second is still flying: the turn waits for it.
    shot->pending = true;
    EXPECT_FALSE(m->DealDamage(10, false));
    world.Advance(1);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 0);
    // The last bullet hits: its hurt hands over; a ground blast's hurt after it hands nothing over again.
    shot->pending = false;
    EXPECT_FALSE(m->DealDamage(10, false));
    world.Advance(1);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 1);
    EXPECT_FALSE(m->DealDamage(10, false));
    world.Advance(1);
    // With the hand-over already given, the end of the shot adds nothing.
    m->OnShotEnd();
    world.Step(2);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 1);

    // Next player turn: the held hand-over is given when the shot's last bullet (a miss) dies, once.
    newPlayerTurn();
    shot->pending = true;
    EXPECT_FALSE(m->DealDamage(10, false));
    world.Advance(1);
    // The hurt is over but a bullet is still pending, so the hand-over is held back and the count
    // stays at 1.
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 1);
    shot->pending = false;
    m->OnShotEnd();
    // The first call gives the held hand-over and uses it up; the second finds nothing to give.
    m->OnShotEnd();
    world.Step(2);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 2);

    // A turn started elsewhere (a complete miss whose ground blast then hurts the monster) is not started again.
    newPlayerTurn();
    // Uses up this turn's hand-over without posting anything, so the hurt that follows ends
    // silently and the count stays at 2.
    m->MarkTurnStarted();
    EXPECT_FALSE(m->DealDamage(10, false));
    world.Advance(1);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 2);
}

TEST_F(MonsterTest, AMonsterKilledByTheShotsLastBulletNeverActs) {
    Monster* m = MakeMonster("atk,1");
    auto* shot = W().CreateGameObject("Bullets")->AddComponent<FlightTesting::StandInBulletCenter>();
    shot->pending = true;
    // 150 - 100 leaves 50, so the same damage again is enough to kill.
    EXPECT_FALSE(m->DealDamage(100, false));
    world.Advance(0.3);
    shot->pending = false;
    EXPECT_TRUE(m->DealDamage(100, false));  // killed during the first bullet's hurt
    // The first bullet's hurt might still have a hand-over to give; the death cancels it, so the
    // end of the shot starts no turn.
    m->OnShotEnd();
    StartMonsterTurn();  // a turn start that came anyway finds the monster dying
    ASSERT_TRUE(world.StepUntil([&] { return log.Count("MonsterDiedEvent") == 1; }, 600));
    world.Advance(1);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 0);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 0);
}

// One knock-back: window size in real pixels, start and landing in design pixels. The landing is
// fromX + 50 x weight, mirrored at 720 when it goes past: 510 + 250 = 760 lands at 680.
struct BoomCase {
    int width, height;
    int fromX;
    float weight;
    float landsAtX;
};

// Knock-backs are worked out in design pixels whatever the window's size: the right edge is design x 720.
TEST_F(MonsterTest, BoomMovesTheParentByFiftyPixelsPerWeightAndReboundsFromTheRightEdge) {
    const BoomCase cases[] = {
        {720, 1280, 510, 2, 610},
        {720, 1280, 510, 5, 680},  // 760 is past the edge: 2 x 720 - 760
        {450, 800, 444, 2, 544},   // within the design width on a narrow window too
        {450, 800, 510, 2, 610},
        {450, 800, 510, 5, 680},
        {1080, 1920, 444, 2, 544},
    };
    for (const BoomCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " from " + std::to_string(c.fromX) +
                     " weight " + std::to_string(c.weight));
        // Set before the monster is built, so its placement and the pixel conversions below use
        // the same window size.
        Engine::Screen::SetSize(c.width, c.height);
        Monster* m = MakeMonster("atk,1");
        // Replaces the start given by MakeMonster. The parent is placed at the same point below,
        // so the pixel position and the world position agree before the knock-back.
        m->PxPos = {c.fromX, 300};
        Engine::Transform* parent = m->GetTransform()->GetParent();
        parent->SetPosition(Korvane::Utility::PixelTo3D::Parse({static_cast<float>(c.fromX), 300}));
        m->Boom(c.weight);
        world.Advance(0.5);
        const Engine::Vector3 expected = Korvane::Utility::PixelTo3D::Parse({c.landsAtX, 300});
        EXPECT_NEAR(parent->GetPosition().x, expected.x, 1e-3);
        EXPECT_NEAR(parent->GetPosition().y, expected.y, 1e-3);
        // The knock-back moves the parent only; PxPos keeps its old value.
        EXPECT_EQ(m->PxPos.x, c.fromX);
        // Clears the monster away before the next case, as every case shares one world and event
        // bus.
        W().Destroy(parent->GetGameObject());
        world.Step();
    }
    // The screen size is global, so without this later tests would run at the last case's size.
    Engine::Screen::Reset();
}

}  // namespace
