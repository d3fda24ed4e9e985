// Whole stages played by the bot on the shipped content from a save whose battle slots fire two, three and four
// bullets per shot: every player turn, read from the battle messages as they are delivered, hands the turn to
// the monster once after a shot that hit a surviving monster, never after the monster's death, and the monster
// acts at most once per player turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "framework/core/UIRoot.h"
#include "game/GameModule.h"
#include "game/actors/Monster.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/player/Player.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;

struct Entry {
    std::string type;
    float playerHp = -1;
    double time = 0;
};

/// One player turn: from its PlayerTurnAvailableEvent up to the next one.
struct Turn {
    size_t first = 0;
    int bullets = 0;  ///< BulletDiedEvent: the shot's bullets
    int hits = 0;
    int starts = 0;   ///< MonsterTurnStartEvent
    int acts = 0;     ///< MonsterTurnAvailableEvent
    int monsterHits = 0;
    bool died = false;
    bool reload = false;  ///< no bullet fired: the turn was given away for a reload by hand
    size_t lastHit = 0, firstStart = 0, death = 0;
    float hpBefore = 0, hpAfter = 0;
};

class ShotHandOverPlay : public ::testing::TestWithParam<uint64_t> {
protected:
    static constexpr int GameScene = 1;
    static constexpr int Stages = 10;

    ShotHandOverPlay() : world(Testing::HeadlessWorldOptions{1.0 / 60.0, Testing::AssetsDir(), GetParam()}) {
        RegisterGameComponents();
        const std::filesystem::path infos = std::filesystem::path(world.DataDir()) / "Infos";
        std::filesystem::create_directories(infos);
        std::filesystem::copy_file(Testing::FixturesDir() + "/saves/multishot/Infos/PlayerInfo.json",
                                   infos / "PlayerInfo.json");
    }
    // The game scene makes the UI root and the registration binds the facade and the centres, all process-wide:
    // later tests expect none of them.
    ~ShotHandOverPlay() override {
        UIFrameWork::UIRoot::Release();
        BattleUi::Reset();
        ComponentProvider::Reset();
    }

    void Play() {
        Engine::World& w = world.World();
        Engine::GameObject* go = w.CreateGameObject("Autoplay");
        w.DontDestroyOnLoad(go);
        bot = go->AddComponent<AutoplayBot>();
        bot->Stages = 1000;
        // The save's multi-bullet slots stay in battle: no visit to the reforge screen swaps one out.
        bot->RerollEvery = 0;
        ASSERT_TRUE(w.LoadSceneNow(GameScene));
        ASSERT_TRUE(world.StepUntil([] {
            IPlayerCenter* p = ComponentProvider::PlayerCenter();
            IMonsterCenter* m = ComponentProvider::MonsterCenter();
            return p && p->GetCurPlayer() && m && m->GetCurMonster();
        }, 600));
        ASSERT_EQ(ComponentProvider::BulletCenter()->GetBulletsInBattle().size(), 4u);
        Record();
        const bool cleared = world.StepUntil(
            [&] { return bot->Stats().StagesCleared >= Stages || bot->Failed(); }, Stages * 200 * 60);
        ASSERT_FALSE(bot->Failed()) << bot->Failure();
        ASSERT_TRUE(cleared) << "the bot cleared only " << bot->Stats().StagesCleared << " stages";
    }

    /// Before each player turn the shot counts are filled up as a player could have: CP at a positive multiple
    /// of 3 for bullet 1010, and the stored shots of bullet 1011 full (three reloads while it was not fired).
    void FillShotCounts() {
        DataCache* data = DataCache::Instance();
        const int cp = data->GetAvailableCp();
        const int wanted = std::max(3, cp - cp % 3);
        if (cp != wanted) data->ModifyCp(wanted - cp);
        for (BulletInfo* info : ComponentProvider::BulletCenter()->GetBulletsInBattle())
            if (info && info->SpSkill == BulletSp::ExLoad)
                for (int i = 0; i < 3 && info->TotalShootCount < 4; ++i) info->OnBulletLoad();
    }

    template <class T>
    void Listen() {
        const std::string name = Engine::SimpleTypeName<T>();
        EventManager::Instance()->AddEventListener<T>(EventCallback::FromCallable([this, name](const EventMessage&) {
            IPlayerCenter* players = ComponentProvider::PlayerCenter();
            Player* player = players ? players->GetCurPlayer() : nullptr;
            log.push_back({name, player ? player->CurHp : -1, Engine::Time::TimeSinceStart()});
            if (name == "PlayerTurnAvailableEvent") FillShotCounts();
        }));
    }
    void Record() {
        Listen<PlayerTurnAvailableEvent>();
        Listen<PlayerTurnEndEvent>();
        Listen<BulletHitEvent>();
        Listen<BulletDiedEvent>();
        Listen<MonsterTurnStartEvent>();
        Listen<MonsterTurnAvailableEvent>();
        Listen<MonsterHitEvent>();
        Listen<MonsterDiedEvent>();
        FillShotCounts();
    }

    /// The player turns of the log, the last (unfinished) one left out.
    std::vector<Turn> Turns() const {
        std::vector<Turn> turns;
        for (size_t i = 0; i < log.size(); ++i) {
            const Entry& e = log[i];
            if (e.type == "PlayerTurnAvailableEvent") {
                if (!turns.empty()) turns.back().hpAfter = e.playerHp;
                turns.push_back({});
                turns.back().first = i;
                turns.back().hpBefore = e.playerHp;
                continue;
            }
            if (turns.empty()) continue;
            Turn& t = turns.back();
            if (e.type == "BulletDiedEvent") ++t.bullets;
            if (e.type == "BulletHitEvent") { ++t.hits; t.lastHit = i; }
            if (e.type == "MonsterTurnStartEvent" && t.starts++ == 0) t.firstStart = i;
            if (e.type == "MonsterTurnAvailableEvent") ++t.acts;
            if (e.type == "MonsterHitEvent") ++t.monsterHits;
            if (e.type == "MonsterDiedEvent" && !t.died) { t.died = true; t.death = i; }
        }
        if (!turns.empty()) turns.pop_back();
        for (Turn& t : turns) t.reload = t.bullets == 0;
        return turns;
    }

    Testing::HeadlessWorld world;
    AutoplayBot* bot = nullptr;
    std::vector<Entry> log;
};

TEST_P(ShotHandOverPlay, EachShotThatHitsASurvivingMonsterHandsTheTurnOverOnce) {
    Play();
    if (HasFatalFailure()) return;

    std::map<int, int> shotsBySize;
    int handOvers = 0, expected = 0;
    for (const Turn& t : Turns()) {
        std::ostringstream where;
        where << "player turn at " << log[t.first].time << " s: " << t.bullets << " bullets, " << t.hits << " hits, "
              << t.starts << " MonsterTurnStartEvent, " << t.acts << " monster acts" << (t.died ? ", monster died" : "");
        SCOPED_TRACE(where.str());
        if (t.reload) continue;
        ++shotsBySize[t.bullets];
        handOvers += t.starts;
        if (t.died) {
            EXPECT_EQ(t.starts, 0) << "a monster killed by the shot has no turn";
            EXPECT_EQ(t.acts, 0);
            EXPECT_EQ(t.monsterHits, 0);
            EXPECT_GE(t.hpAfter, t.hpBefore) << "the player lost HP in a turn whose monster died";
        } else if (t.hits > 0) {
            ++expected;
            EXPECT_EQ(t.starts, 1);
            EXPECT_EQ(t.acts, 1);
            EXPECT_GT(t.firstStart, t.lastHit) << "the turn went over before the shot's last hit";
        } else {
            EXPECT_EQ(t.starts, 0) << "a complete miss hands over without the message";
            EXPECT_EQ(t.acts, 1);
        }
    }
    std::cout << "seed " << GetParam() << ": " << Stages << " stages, MonsterTurnStartEvent after shots " << handOvers
              << ", shots that hit a surviving monster " << expected << "; shots by bullets:";
    for (auto [size, count] : shotsBySize) std::cout << " " << size << "x" << count;
    std::cout << "\n";
    // The save must really have fired the shots this is about.
    for (int size : {2, 3, 4}) EXPECT_GT(shotsBySize[size], 0) << "no shot of " << size << " bullets was fired";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShotHandOverPlay, ::testing::Values(7u, 11u, 23u));

}  // namespace
