// The battle controller: its boot sequence around the two UI runs, the turn mode, damage on hits and ground
// bombs, delayed monster creation, monster deaths, stage fail, repeat and gain, the stage lookup past the last
// stage, and the save on quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/DamageDisplayManager.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"
#include "game/flight/DamageCalculater.h"
#include "game/utility/PixelTo3D.h"
#include "tests/game/battle/BattleTestWorld.h"

namespace {

using BattleTesting::BattleTest;
using BattleTesting::Journal;
using Korvane::GameLogicController;

// Tests use this where only one entry matters and the rest of the list may vary. An entry that
// never occurred counts as 0, so absence can be checked the same way.
int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

TEST_F(BattleTest, BootRunsInOrderAroundTheTwoUiAwaits) {
    // Registers a bus listener that writes its own label into the journal. Registered at different
    // points of the boot, such listeners later show where the controller's own listeners stand in
    // the calling order.
    auto listen = [this](const char* entry) {
        Korvane::EventManager::Instance()->AddEventListener<Korvane::MonsterTurnStartEvent>(
            Korvane::EventCallback::FromCallable([this, entry](const Korvane::EventMessage&) { journal.push_back(entry); }));
    };
    // The two hooks fire inside the boot, one after the bullets in use are set and one when the
    // home run opens. They bracket the moment at which the controller registers, which the last
    // expectation of this test reads back.
    bullets->afterSetInUse = [&] { listen("listener before the controller's"); };
    ui.onHome = [&] {
        listen("listener after the controller's");
        journal.push_back(CurPlayer() ? "player exists" : "no player yet");
    };

    AddController();
    world.Step();  // Start: the boot sequence runs up to the home run
    const Journal untilHome = {"SetBullets", "SetBulletsInUse", "stage sound bgm", "home", "no player yet"};
    EXPECT_EQ(journal, untilHome);
    EXPECT_EQ(W().GetClock().TargetFrameRate(), Engine::Screen::RefreshRate());
    Korvane::PlayerInfo& info = Cache().PlayerInfo;
    EXPECT_EQ(bullets->owned, &info.BulletInKnapsack);
    EXPECT_EQ(bullets->inUse, info.BulletInUsing);
    EXPECT_FLOAT_EQ(info.Atk, bullets->exAtk);

    world.Step(10);
    EXPECT_EQ(journal, untilHome) << "nothing moves on while the home run is open";

    ui.home.Release();
    world.Step();
    const size_t stageMonsters = Cache().FindStageByLevel(info.StageLevel)->Monsters.size();
    Journal untilOffline = untilHome;
    // The empty string holds a place for the entry that depends on the stage table. untilHome has
    // five entries, indices 0 to 4, so "home done" lands at 5 and the placeholder at 6, where the
    // next line writes the monster count.
    for (const char* entry : {"home done", "", "CreateMonster 0", "offline"}) untilOffline.emplace_back(entry);
    untilOffline[6] = "SetMonsters " + std::to_string(stageMonsters);
    EXPECT_EQ(journal, untilOffline);
    ASSERT_NE(CurPlayer(), nullptr);
    EXPECT_NE(monsters->GetCurMonster(), nullptr);
    EXPECT_EQ(monsters->scale.Level, info.StageLevel);

    ui.offline.Release();
    world.Step();
    EXPECT_EQ(journal.back(), "offline done");

    // The controller's listeners went on the bus between the bullets and the home run.
    journal.clear();
    // One message reaches all three listeners, and the journal keeps the order in which they ran.
    // The controller's part is visible through its banner, so that entry has to lie between the
    // two labels.
    Deliver<Korvane::MonsterTurnStartEvent>();
    EXPECT_EQ(journal, (Journal{"listener before the controller's", "flag Enemy's Turn!", "listener after the controller's"}));
}

// The two AllDied values send the same event and differ only in its flag: false for a shot that
// missed completely, true for one that hit.
enum class Msg { PlayerStart, PlayerEnd, AllDiedMiss, AllDiedHit, MonsterStart, MonsterEnd };

// One row of the turn table: the messages that set the scene, then the one under test and what it
// must leave behind. A mode of 1 is the player's turn, -1 the monster's, and 0 the time in
// between, when a shot is under way or nobody may act.
struct ModeCase {
    const char* name;
    std::vector<Msg> before;
    bool playerDead;
    Msg msg;
    int mode;
    std::vector<std::string> flags;  // banners shown by msg
};

TEST_F(BattleTest, ModeFollowsTheTurns) {
    BootBattle();
    auto send = [this](Msg m) {
        switch (m) {
            case Msg::PlayerStart: return Deliver<Korvane::PlayerTurnStartEvent>();
            case Msg::PlayerEnd: return Deliver<Korvane::PlayerTurnEndEvent>();
            case Msg::AllDiedMiss: return Deliver<Korvane::BulletAllDiedEvent>(false);
            case Msg::AllDiedHit: return Deliver<Korvane::BulletAllDiedEvent>(true);
            case Msg::MonsterStart: return Deliver<Korvane::MonsterTurnStartEvent>();
            case Msg::MonsterEnd: return Deliver<Korvane::MonsterTurnEndEvent>();
        }
    };
    const std::string you = "Your Turn!", enemy = "Enemy's Turn!";
    // Take "complete miss after the shot": the player's start sets 1, the end sets 0, and the miss
    // then sets -1 and shows the enemy banner. With the end left out the mode is still 1, and the
    // same miss changes nothing. Rows with an empty flag list check that a repeated or refused
    // start shows no second banner.
    const ModeCase cases[] = {
        {"player turn start", {}, false, Msg::PlayerStart, 1, {you}},
        {"player turn start in the monster's turn", {Msg::MonsterStart}, false, Msg::PlayerStart, 1, {you}},
        {"last bullet fired", {Msg::PlayerStart}, false, Msg::PlayerEnd, 0, {}},
        {"complete miss after the shot", {Msg::PlayerStart, Msg::PlayerEnd}, false, Msg::AllDiedMiss, -1, {enemy}},
        {"miss while the mode is not 0", {Msg::PlayerStart}, false, Msg::AllDiedMiss, 1, {}},
        {"a hit leaves the hand-over to the monster", {Msg::PlayerStart, Msg::PlayerEnd}, false, Msg::AllDiedHit, 0, {}},
        {"monster turn start", {Msg::PlayerStart}, false, Msg::MonsterStart, -1, {enemy}},
        {"a second monster turn start in the same turn", {Msg::PlayerStart, Msg::MonsterStart}, false,
         Msg::MonsterStart, -1, {}},
        {"a hurt after a complete miss started the turn", {Msg::PlayerStart, Msg::PlayerEnd, Msg::AllDiedMiss}, false,
         Msg::MonsterStart, -1, {}},
        {"monster turn end", {Msg::MonsterStart}, false, Msg::MonsterEnd, 1, {you}},
        {"monster turn end, player dead", {Msg::MonsterStart}, true, Msg::MonsterEnd, 0, {}},
        {"player turn start, player dead", {Msg::PlayerStart}, true, Msg::PlayerStart, 1, {}},
        {"player turn start in the monster's turn, player dead", {Msg::MonsterStart}, true, Msg::PlayerStart, -1, {}},
    };
    Korvane::Player* player = CurPlayer();
    ASSERT_NE(player, nullptr);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Health is filled up before the preparing messages because a dead player is refused a
        // turn, and a row that follows a dead-player row would otherwise start from the wrong
        // mode. The death asked for by a row is applied only after its preparation.
        player->CurHp = player->MaxHp();
        send(Msg::PlayerEnd);  // mode 0
        for (Msg m : c.before) send(m);
        player->CurHp = c.playerDead ? 0 : player->MaxHp();
        // Cleared after the preparation, so the comparison sees only the banners that the message
        // under test puts up.
        ui.flags.clear();
        send(c.msg);
        EXPECT_EQ(GameLogicController::CurMode(), c.mode);
        EXPECT_EQ(ui.flags, c.flags);
    }
    EXPECT_EQ(Count(journal, "CreateMonster 0"), 0) << "the monster stood there all along";
}

TEST_F(BattleTest, ADyingMonsterGetsNoTurn) {
    BootBattle();
    Deliver<Korvane::PlayerTurnStartEvent>();
    Deliver<Korvane::PlayerTurnEndEvent>();
    // Health is set to 0 directly, with no hit message. Both ways into the monster's turn are then
    // tried, the start message and the complete miss, and both must leave the mode at the 0 that
    // the end of the player's turn set.
    monsters->GetCurMonster()->SetCurHp(0);
    ui.flags.clear();
    Deliver<Korvane::MonsterTurnStartEvent>();
    Deliver<Korvane::BulletAllDiedEvent>(false);  // a ground blast on a miss killed it
    EXPECT_EQ(GameLogicController::CurMode(), 0);
    EXPECT_TRUE(ui.flags.empty());
}

TEST_F(BattleTest, TheModeIsNobodysTurnOnceTheControllerIsGone) {
    // The mode is one value for the program: a battle that ends in a turn must not hand that turn to what reads
    // the mode afterwards (a trace, the next battle before its controller wakes).
    const struct {
        const char* name;
        std::function<void()> turn;
    } cases[] = {{"in the player's turn", [this] { Deliver<Korvane::PlayerTurnStartEvent>(); }},
                 {"in the monster's turn", [this] { Deliver<Korvane::MonsterTurnStartEvent>(); }}};
    // Each pass boots a battle of its own, because the previous pass destroyed the controller. The
    // assertion on a mode other than 0 keeps the final check meaningful: without a turn in
    // progress, the 0 at the end would prove nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BootBattle();
        c.turn();
        ASSERT_NE(GameLogicController::CurMode(), 0);
        W().Destroy(controller.Get()->GetGameObject());
        world.Step();
        EXPECT_EQ(GameLogicController::CurMode(), 0);
    }
}

TEST_F(BattleTest, TheShotsLastBulletDyingGivesTheTurnAHurtHeldBack) {
    BootBattle();
    FieldTesting::MessageLog log;
    log.Listen<Korvane::MonsterTurnStartEvent>();
    Deliver<Korvane::PlayerTurnStartEvent>();
    Korvane::Monster* monster = monsters->GetCurMonster();
    // While the roster reports bullets still pending, the end of a hurt must not start the
    // monster's turn. The monster has to remember it, since no second hurt follows here to ask
    // again.
    bullets->pending = true;
    monster->OnHurtEnd();  // the first bullet's hurt: the second one is still flying
    Deliver<Korvane::PlayerTurnEndEvent>();
    world.Step(2);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 0);
    bullets->pending = false;
    // The flag is true because the first bullet did hit, so the controller's path for a complete
    // miss does not apply. The turn must come from the hurt that was held back, and the count
    // going from 0 to 1 shows it arriving as a message, once.
    Deliver<Korvane::BulletAllDiedEvent>(true);  // the second one missed
    world.Step(2);
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 1);
    EXPECT_EQ(GameLogicController::CurMode(), -1);
    EXPECT_EQ(ui.flags, (std::vector<std::string>{"Your Turn!", "Enemy's Turn!"}));
}

TEST_F(BattleTest, CompleteMissStartsTheMonsterTurnWithoutItsMessage) {
    BootBattle();
    FieldTesting::MessageLog log;
    log.Listen<Korvane::MonsterTurnStartEvent>();
    Deliver<Korvane::PlayerTurnStartEvent>();
    Post<Korvane::PlayerTurnEndEvent>();
    Post<Korvane::BulletDiedEvent>();
    Post<Korvane::BulletDiedEvent>();
    // The whole shot is posted before the world advances. On a complete miss the controller
    // changes the mode and shows the banner itself, so the log has to stay without a
    // MonsterTurnStartEvent although the monster's turn has begun.
    Post<Korvane::BulletAllDiedEvent>(false);
    world.Advance(1);
    EXPECT_EQ(ui.flags, (std::vector<std::string>{"Your Turn!", "Enemy's Turn!"}));
    EXPECT_EQ(log.Count("MonsterTurnStartEvent"), 0);
    EXPECT_EQ(GameLogicController::CurMode(), -1);
}

// The second case gives 10 x 1.5 x 2 x 1.5 = 45, the fourth 10 x 1.5 x 1.5 = 22.5. The expected
// journal entry names a vital hit "crucial"; a critical one alone stays "plain", as in the third
// case. Its last word is the monster's state once the damage is taken.
struct HitCase {
    bool crucial, critical;
    float ultimate, stock;
    float monsterHp;
    float damage;  // Atk 10, no bullet: 10 x 1.5 (vital) x 1.5 (critical) x finisher x charge
    const char* applied;
};

TEST_F(BattleTest, BulletHitDealsTheDamageThenAfterHitSkillsThenResetsTheOneShotFactors) {
    BootBattle();
    const HitCase cases[] = {
        {false, false, 1, 1, 100, 10, "ApplySpAfterHit plain alive"},
        {true, false, 2, 1.5f, 100, 45, "ApplySpAfterHit crucial alive"},
        {false, true, 1, 2, 100, 30, "ApplySpAfterHit plain alive"},
        {true, true, 1, 1, 100, 22.5f, "ApplySpAfterHit crucial alive"},
        {true, false, 3, 1, 40, 45, "ApplySpAfterHit crucial died"},
    };
    Korvane::Player* player = CurPlayer();
    for (const HitCase& c : cases) {
        SCOPED_TRACE(std::string(c.applied) + ", damage " + std::to_string(c.damage));
        // The health has to be set before the creation, which builds the monster from it. In the
        // last case 45 damage meets 40 health, so the result stops at 0 and the skills after the
        // hit already see a dead monster.
        monsters->monsterHp = c.monsterHp;
        monsters->CreateMonster(0);
        journal.clear();
        player->UltimateFactor = c.ultimate;
        player->StockFactor = c.stock;
        // Shields and factors get values that differ from their resting state, so the reset after
        // the hit can be seen. The factors go back to 1 because they multiply, the shields to 0.
        player->UltimateShield = 0.3f;
        player->StockShld = 0.2f;
        Deliver<Korvane::BulletHitEvent>(c.crucial, c.critical);
        EXPECT_FLOAT_EQ(monsters->GetCurMonster()->CurHp(), std::max(0.0f, c.monsterHp - c.damage));
        EXPECT_EQ(journal, (Journal{c.applied}));
        EXPECT_FLOAT_EQ(player->UltimateFactor, 1);
        EXPECT_FLOAT_EQ(player->StockFactor, 1);
        EXPECT_FLOAT_EQ(player->UltimateShield, 0);
        EXPECT_FLOAT_EQ(player->StockShld, 0);
        world.Advance(2);  // the damage number goes back to its pool
    }
}

TEST_F(BattleTest, GroundBombBlastsOnEveryDyingBulletAndKnocksTheMonsterBack) {
    BootBattle();
    // The roster stub is given pointers to these entries, so they have to outlive the cases below.
    std::deque<Korvane::BulletInfo> infos(2);
    infos[0].ConfigId = 1008;  // BombAtGround
    infos[1].ConfigId = 1001;  // no skill
    for (auto& info : infos) info.Rank = 1;
    auto makeBullet = [&](Korvane::BulletInfo& info) {
        auto* bullet = W().CreateGameObject("Bullet")->AddComponent<Korvane::Bullet>();
        bullet->Init(info);
        return bullet;
    };
    struct BombCase {
        const char* name;
        bool hit, hitCrucial;
        bool objectGone;  // the bullet removed itself as it posted its death, as a fired bullet does
        const char* applied;
    };
    const BombCase cases[] = {
        {"after a vital hit", true, true, false, "ApplySpAfterHit crucial alive"},
        {"at the end of a flight that hit nothing", false, false, false, "ApplySpAfterHit plain alive"},
        {"once the fired bullet's object is gone", false, false, true, "ApplySpAfterHit plain alive"},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.name);
        monsters->monsterHp = 1000;
        monsters->CreateMonster(0);
        Korvane::Bullet* bomb = makeBullet(infos[0]);
        ASSERT_EQ(bomb->SpSkill(), Korvane::BulletSp::BombAtGround);
        const int weight = bomb->GetWeight();
        bullets->current = bomb;
        // The roster answers with its slot's bullet; a centre without that answer leaves the live object.
        bullets->currentInfo = c.objectGone ? &infos[0] : nullptr;
        Korvane::Monster* monster = monsters->GetCurMonster();
        // The knock-back moves the monster's parent, not the monster's own transform, so the
        // parent is what the position check reads.
        Engine::Transform* parent = monster->GetTransform()->GetParent();
        Deliver<Korvane::PlayerTurnEndEvent>();  // the shot is in the air
        if (c.objectGone) {
            W().Destroy(bomb->GetGameObject());
            world.Step();
            ASSERT_EQ(bullets->GetCurBullet(), nullptr);
        }
        CurPlayer()->UltimateFactor = 2;
        // Worked out after the finisher factor is set and before the death message is sent,
        // because the blast puts the factor back to 1. The two false arguments ask for a hit that
        // is neither vital nor critical, even in the case whose bullet hit a vital spot.
        const float blast = Korvane::DamageCalculater::PlayerHitMonster(false, false);
        ASSERT_GT(blast, 0);
        journal.clear();

        // Built by hand to fill in both hit fields. HitCrucial reaches only the skills applied
        // afterwards, which is why the first case expects "crucial" in the journal next to plain
        // blast damage.
        auto died = std::make_shared<Korvane::BulletDiedEvent>();
        died->Hit = c.hit;
        died->HitCrucial = c.hitCrucial;
        Korvane::EventManager::Instance()->QueueMessage(died);
        world.Step();
        EXPECT_FLOAT_EQ(monster->CurHp(), 1000 - blast) << "neither vital nor critical";
        EXPECT_EQ(journal, (Journal{c.applied}));
        EXPECT_FLOAT_EQ(CurPlayer()->UltimateFactor, 1);

        Korvane::DamageBehaviour* number = nullptr;
        // Damage numbers are pooled, so the holder's children may include idle ones. The wait at
        // the end of each case returns the shown number to its pool, which leaves the active one
        // as this blast's.
        for (auto* d : Korvane::DamageDisplayManager::Instance()->Holder()->GetGameObject()
                           ->GetComponentsInChildren<Korvane::DamageBehaviour>())
            if (d->GetGameObject()->ActiveSelf()) number = d;
        ASSERT_NE(number, nullptr);
        EXPECT_FALSE(number->ExplodeImage()->Enabled()) << "the blast is shown as a plain hit";

        world.Advance(0.5);
        // The push is the bullet's weight times BoomOffsetStep, in pixels, converted to world
        // units. It is compared with the absolute x position, which works only because every case
        // begins with a newly created monster.
        const Engine::Vector3 knocked = Korvane::Utility::PixelTo3D::Parse(
            {static_cast<float>(weight * Korvane::Monster::BoomOffsetStep), 0});
        EXPECT_NEAR(parent->GetPosition().x, knocked.x, 1e-3);
        world.Advance(2);
    }

    // Any other bullet leaves the dying alone.
    monsters->monsterHp = 1000;
    monsters->CreateMonster(0);
    bullets->current = makeBullet(infos[1]);
    bullets->currentInfo = &infos[1];
    journal.clear();
    auto died = std::make_shared<Korvane::BulletDiedEvent>();
    died->Hit = true;
    Korvane::EventManager::Instance()->QueueMessage(died);
    world.Step();
    EXPECT_FLOAT_EQ(monsters->GetCurMonster()->CurHp(), 1000);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BattleTest, PlayerTurnWithoutMonsterShowsTheBannerAtOnceAndCreatesOneAfterTheDelay) {
    BootBattle();
    // Destroys the monster's parent object, so that the whole monster goes and the roster has no
    // current one, as the assertion below confirms.
    W().Destroy(monsters->GetCurMonster()->GetTransform()->GetParent()->GetGameObject());
    world.Step();
    ASSERT_EQ(monsters->GetCurMonster(), nullptr);
    Cache().PlayerInfo.StageLevel = 3;
    const size_t stageMonsters = Cache().FindStageByLevel(3)->Monsters.size();

    Deliver<Korvane::PlayerTurnStartEvent>();
    EXPECT_EQ(ui.flags, (std::vector<std::string>{"Your Turn!"}));
    EXPECT_EQ(GameLogicController::CurMode(), 1);
    // Together with the wait further down this brackets the delay: nothing has happened after 0.45
    // s, and the monster stands after about 0.65 s.
    world.Advance(0.45);
    EXPECT_EQ(journal, (Journal{"flag Your Turn!"}));
    EXPECT_TRUE(uiEvents.events.empty());

    // A second turn start inside the delay does not put up a second monster.
    Deliver<Korvane::PlayerTurnStartEvent>();
    // Only 0.2 s pass after the second turn start, less than the delay. The monster therefore
    // appears on the first start's schedule; a delay begun anew by the second message would still
    // be running here.
    world.Advance(0.2);
    EXPECT_EQ(journal, (Journal{"flag Your Turn!", "flag Your Turn!", "SetMonsters " + std::to_string(stageMonsters),
                                "CreateMonster 0"}));
    EXPECT_EQ(monsters->scale.Level, 3);
    EXPECT_EQ(UiEventNames(), (std::vector<std::string>{"battle.enter"}));
    // Leaves ample time for a second creation to show itself if the repeated turn start had queued
    // one.
    world.Advance(1);
    EXPECT_EQ(Count(journal, "CreateMonster 0"), 1);
    EXPECT_EQ(UiEventNames(), (std::vector<std::string>{"battle.enter"}));
}

TEST_F(BattleTest, DisablingTheControllerDropsAPendingCreation) {
    BootBattle();
    W().Destroy(monsters->GetCurMonster()->GetTransform()->GetParent()->GetGameObject());
    world.Step();
    Deliver<Korvane::PlayerTurnStartEvent>();
    // The turn start has queued a creation, and disabling the controller inside the delay must
    // cancel it. The full second that follows is longer than the delay.
    controller->SetEnabled(false);
    world.Advance(1);
    EXPECT_EQ(Count(journal, "CreateMonster 0"), 0);
    EXPECT_TRUE(uiEvents.events.empty());

    controller->SetEnabled(true);
    // After the cancelled creation a new turn start must be able to queue one again. If the
    // controller still took the dropped one for pending, no monster would come.
    Deliver<Korvane::PlayerTurnStartEvent>();
    world.Advance(1);
    EXPECT_EQ(Count(journal, "CreateMonster 0"), 1) << "one monster, not one per turn start";
    EXPECT_EQ(UiEventNames(), (std::vector<std::string>{"battle.enter"}));
}

TEST_F(BattleTest, MonsterDeathPaysThenClearsTheStageOrMovesOn) {
    BootBattle();
    Korvane::Player* player = CurPlayer();
    // Taken as a copy, so the amounts expected below stay those of the stage being fought,
    // whatever the deaths do to the cached stage.
    const Korvane::Config::StageInfo stage = Cache().CurStageInfo;
    ASSERT_GT(stage.BattleGold, 0);
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "the stage's last monster" : "another monster");
        // The stage counts as cleared when the progress reaches the number of monsters in the
        // roster. With a progress of 1 there are more to come.
        monsters->progress = last ? static_cast<int>(monsters->monsters.size()) : 1;
        player->Reborn();
        // Missing health and some CP make both outcomes visible: clearing the stage heals fully
        // and sets CP to 0, while an ordinary death must leave the player hurt.
        player->DealDamage(30, "hit", false);
        const float hurtHp = player->CurHp;
        Cache().ModifyCp(4);
        const int coins = Cache().PlayerInfo.Coin;
        const int diamonds = Cache().PlayerInfo.Diamond;
        uiEvents.events.clear();

        Deliver<Korvane::MonsterDiedEvent>();
        EXPECT_EQ(Cache().PlayerInfo.Coin, coins + stage.BattleGold);
        // Only the last event and the absence of the other outcome's event are checked, so events
        // sent earlier in the same step do not matter.
        const std::vector<std::string> names = UiEventNames();
        if (last) {
            EXPECT_FLOAT_EQ(player->CurHp, player->MaxHp());
            EXPECT_EQ(Cache().PlayerInfo.CP, 0);
            EXPECT_EQ(Cache().PlayerInfo.Diamond, diamonds + stage.StageDia);
            EXPECT_EQ(names.back(), "stageClear.enter");
            EXPECT_EQ(Count(names, "battle.gainProgress"), 0);
        } else {
            EXPECT_FLOAT_EQ(player->CurHp, hurtHp);
            EXPECT_EQ(player->GetAnimator()->GetInteger(Korvane::Player::AnimatorState), Korvane::Player::StateRun);
            EXPECT_EQ(Cache().PlayerInfo.Diamond, diamonds);
            EXPECT_EQ(names.back(), "battle.gainProgress");
            EXPECT_EQ(Count(names, "stageClear.enter"), 0);
        }
        world.Advance(2);
    }
}

TEST_F(BattleTest, MonsterHitHurtsThePlayer) {
    BootBattle();
    Korvane::Player* player = CurPlayer();
    const float hp = player->CurHp;
    Deliver<Korvane::MonsterHitEvent>();  // no damage: a miss of nothing
    EXPECT_FLOAT_EQ(player->CurHp, hp);
    auto hit = std::make_shared<Korvane::MonsterHitEvent>();
    hit->Damage = 12;
    hit->EffectName = "bite_normative";
    Korvane::EventManager::Instance()->QueueMessage(hit);
    world.Step();
    EXPECT_FLOAT_EQ(player->CurHp, hp - 12);
}

TEST_F(BattleTest, StageFailThenRepeat) {
    BootBattle();
    Korvane::Player* player = CurPlayer();
    Cache().ModifyCp(5);
    uiEvents.events.clear();

    // The player dies in the monster's turn: no banner on the hand-over, then the death animation fails the stage.
    Deliver<Korvane::MonsterTurnStartEvent>();
    // Twice the maximum health kills the player for certain. Dying inside the monster's turn
    // matters, because the end of that turn then leads to mode 0 and not to a new player turn.
    player->DealDamage(player->MaxHp() * 2, "hit", false);
    Deliver<Korvane::MonsterTurnEndEvent>();
    EXPECT_EQ(ui.flags, (std::vector<std::string>{"Enemy's Turn!"}));
    EXPECT_EQ(GameLogicController::CurMode(), 0);
    journal.clear();
    world.Advance(2);
    EXPECT_EQ(journal, (Journal{"ReloadBulletAutomatically"}));
    EXPECT_EQ(Cache().PlayerInfo.CP, 0);
    EXPECT_EQ(UiEventNames().back(), "stageFail.enter");

    journal.clear();
    Deliver<Korvane::StageRepeatEvent>();
    EXPECT_EQ(journal, (Journal{"RepeatCurStage"}));
    EXPECT_FLOAT_EQ(player->CurHp, player->MaxHp());
    // A dead player would get neither banner nor turn, so this start shows that the repeat really
    // brought the player back.
    Deliver<Korvane::PlayerTurnStartEvent>();
    EXPECT_EQ(ui.flags.back(), "Your Turn!");
    EXPECT_EQ(GameLogicController::CurMode(), 1);
}

TEST_F(BattleTest, StageGainReloadsAndCreatesTheNextStageAfterTheDelay) {
    BootBattle();
    Cache().PlayerInfo.StageLevel = 2;
    // The reload happens at once and the monster comes only after the delay, which is why the
    // journal is compared before any time passes and again 0.7 s later.
    Deliver<Korvane::StageGainEvent>();
    EXPECT_EQ(journal, (Journal{"ReloadBulletAutomatically"}));
    world.Advance(0.7);
    EXPECT_EQ(journal.back(), "CreateMonster 0");
    EXPECT_EQ(monsters->scale.Level, 2);
    EXPECT_EQ(UiEventNames(), (std::vector<std::string>{"battle.enter"}));
}

TEST_F(BattleTest, StageLevelsPastTheTablesUseTheirLastRows) {
    BootBattle();
    const auto& stages = Cache().StageConfigs;
    const auto& scales = Cache().StatLvScaleConfigs;
    const int lastStage = stages.back().Level;
    const int lastScale = scales.back().Level;
    // The third case below needs a level that has a scaling row but no stage row. If both tables
    // ended at the same level, it could not show that each is limited separately.
    ASSERT_LT(lastStage, lastScale) << "the shipped scaling table runs past the stages";
    struct LevelCase {
        int level, stage, scale;
    };
    // Both tables fall back to their own last row. One level past the stages keeps the last
    // stage's monsters but still uses its own scaling row; five past the scaling table uses the
    // last row of each.
    const LevelCase cases[] = {
        {1, 1, 1},
        {lastStage, lastStage, lastStage},
        {lastStage + 1, lastStage, lastStage + 1},
        {lastScale + 5, lastStage, lastScale},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("stage level " + std::to_string(c.level));
        controller->CreateMonster(c.level, 1);
        const auto& expected = Cache().FindStageByLevel(c.stage)->Monsters;
        // The sizes are asserted first, so the loop below cannot index past the shorter list. The
        // ids must match in order, not just as a set.
        ASSERT_EQ(monsters->monsters.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(monsters->monsters[i].Id, expected[i]);
        EXPECT_EQ(monsters->scale.Level, c.scale);
    }

    // After the last stage is cleared and gained, play goes on.
    Cache().PlayerInfo.StageLevel = lastStage + 1;
    journal.clear();
    Deliver<Korvane::StageGainEvent>();
    world.Advance(0.7);
    EXPECT_EQ(journal.back(), "CreateMonster 0");
    EXPECT_EQ(UiEventNames(), (std::vector<std::string>{"battle.enter"}));
}

TEST_F(BattleTest, EmptyStageTablesEndTheCreationWithAnError) {
    BootBattle();
    for (int table = 0; table < 2; ++table) {
        SCOPED_TRACE(table == 0 ? "no stages" : "no scaling");
        Korvane::DataCache& cache = Cache();
        // Copies, not references: the table is emptied in place below, and these are what puts it
        // back at the end of the pass.
        auto stages = cache.StageConfigs;
        auto scales = cache.StatLvScaleConfigs;
        if (table == 0) cache.StageConfigs.clear();
        else cache.StatLvScaleConfigs.clear();
        // Called directly, the lookup throws to its caller. The same failure is then provoked
        // through the delayed routine, where it must end up in the log and leave the battle
        // running.
        EXPECT_THROW(controller->CreateMonster(1, 1), std::runtime_error);

        journal.clear();
        uiEvents.events.clear();
        world.Log().Clear();
        Deliver<Korvane::StageGainEvent>();
        world.Advance(1);
        // The reload comes before the delayed creation and is not undone by its failure. No
        // SetMonsters entry may appear, so the failure has to come before the roster is touched.
        EXPECT_EQ(journal, (Journal{"ReloadBulletAutomatically"}));
        EXPECT_TRUE(uiEvents.events.empty()) << "no battle.enter";
        EXPECT_TRUE(world.Log().ContainsSubstring("Routine failed: No "));
        cache.StageConfigs = stages;
        cache.StatLvScaleConfigs = scales;
    }
    // The next creation works again once the table is back.
    Deliver<Korvane::StageGainEvent>();
    // Also shows that a routine ended by an error does not stay marked as pending, which would
    // block every later creation.
    world.Advance(1);
    EXPECT_EQ(UiEventNames(), (std::vector<std::string>{"battle.enter"}));
}

TEST_F(BattleTest, QuittingSavesTheProgressFile) {
    BootBattle();
    Cache().PlayerInfo.Coin = 4321;  // a change the store has not saved yet
    world.Restart();                 // the application quits; a new run loads the file
    Korvane::DataCache* cache = Korvane::DataCache::Instance();
    // The cache is fetched again after the restart and loaded explicitly, so the coins compared
    // below come from the file and not from the value set in memory.
    cache->LoadData();
    EXPECT_EQ(cache->PlayerInfo.Coin, 4321);
}

TEST(GameLogicControllerBoot, AFailedLoadEndsTheBootAndQuittingKeepsTheSavedFile) {
    // Declared before the world and therefore destroyed after it, so the folder exists for as long
    // as the world may read from it.
    Testing::TempDir emptyAssets;  // no configuration tables: the load fails
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = emptyAssets.Path();
    Testing::HeadlessWorld world(options);
    Korvane::RegisterBattleComponents();
    const std::string save = world.DataDir() + "/Infos/PlayerInfo.json";
    std::filesystem::create_directories(world.DataDir() + "/Infos");
    // Written before the controller exists, so the save is in place when the boot begins. It holds
    // a single field, so a save written out from default player data would differ from it.
    DataTesting::WriteFile(save, "{\"Coin\": 777}");

    auto* c = world.World().CreateGameObject("GameLogic")->AddComponent<GameLogicController>();
    (void)c;
    world.Step(2);
    EXPECT_TRUE(world.Log().ContainsSubstring("Task failed: "));
    world.Restart();
    // The file is compared as text. Quitting normally saves the progress, but after a failed load
    // the data in memory is not the player's, and writing it would replace the 777 coins.
    EXPECT_EQ(DataTesting::ReadFile(save), "{\"Coin\": 777}");
}

}  // namespace
