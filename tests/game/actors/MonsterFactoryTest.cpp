// The monster factory on the shipped monster table, templates and art: the object tree it builds, the shared
// coin, placement, templates read once per world, kept objects made again once destroyed, a monster without a
// vital area, and the hooks it gives the monster.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Monster.h"
#include "game/actors/MonsterFactory.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/ConfigLoader.h"
#include "game/data/DataCache.h"
#include "game/data/SpriteAssetCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/HpBarBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "game/field/MonsterCoinBehaviour.h"
#include "game/utility/ColliderUtility.h"
#include "game/player/Player.h"
#include "game/utility/PixelTo3D.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::Monster;
using Korvane::MonsterFactory;
using Korvane::Config::MonsterConfig;

// Used for each monster made here. The tree test expects 1.5 times the row's Hp under it, so 80
// becomes 120.
const Korvane::Config::StatLvScaleInfo Scale{1, 150, 200};

/// Answers integer draws with the lowest or the highest value of the range asked, and records the ranges.
class EdgeRandom final : public Engine::IRandomSource {
public:
    explicit EdgeRandom(bool toHigh) : high(toHigh) {}
    // The upper bound is exclusive, as the high answer shows: Range(510, 571) gives 570 at most
    // and 510 at least.
    int Range(int min, int max) override {
        asked.emplace_back(min, max);
        return high ? max - 1 : min;
    }
    float Value() override { return 0; }
    bool high;
    std::vector<std::pair<int, int>> asked;
};

// Compares each axis with a small tolerance, because positions come out of float arithmetic. The
// checks do not stop at the first miss, so one failure shows all the axes that are off.
void ExpectNear(Engine::Vector3 got, Engine::Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class MonsterFactoryTest : public FieldTesting::FieldTest {
protected:
    // Clears registrations left by an earlier test before adding the actor components, so each
    // test starts from the same set.
    explicit MonsterFactoryTest(Testing::HeadlessWorldOptions options = {}) : FieldTest(options) {
        Korvane::ComponentProvider::Reset();
        Korvane::RegisterActorComponents();
    }
    ~MonsterFactoryTest() override {
        // Tests install a random source that lives on their own stack; dropping it here keeps a
        // test that ended early from leaving a dangling pointer behind.
        Engine::Random::SetSource(nullptr);
        Korvane::BattleUi::Reset();
        Korvane::ComponentProvider::Reset();
    }

    // Rows are handed out by value, so a test may change its row without affecting others.
    static std::vector<MonsterConfig> ShippedMonsters() {
        return Korvane::Config::ConfigLoader::LoadConfig<MonsterConfig>();
    }
    static MonsterConfig Row(const std::string& name) {
        for (const MonsterConfig& m : ShippedMonsters())
            if (m.Name == name) return m;
        // A fatal assertion cannot be used in a function that returns a value, so this records the
        // failure and the caller goes on with a default row.
        ADD_FAILURE() << "no shipped monster " << name;
        return {};
    }
    // The width is in pixels; the coin test turns it into world units.
    static float SpriteWidth(const MonsterConfig& m) {
        return Korvane::SpriteAssetCache::Instance()->Get("MonsterSprite", m.Res)->PixelSize().x;
    }
    Monster* Create(const MonsterConfig& m) {
        Monster* monster = MonsterFactory::Create(m, Scale);
        // Does not stop the test, for the same reason as in Row, so a test that must not continue
        // with null asserts again itself.
        EXPECT_NE(monster, nullptr) << m.Name;
        return monster;
    }
};

TEST_F(MonsterFactoryTest, BuildsTheMonsterTreeFromItsRow) {
    // Made before the first monster, because the holder is expected to hang under this object.
    Engine::GameObject* gameObjects = W().CreateGameObject("GameObjects");
    Korvane::DataCache::Instance()->LoadData();
    // A plain one, one with an empty second body area, one turned.
    for (const char* name : {"green_slime", "dust_ghost", "dragon_whelp"}) {
        SCOPED_TRACE(name);
        const MonsterConfig row = Row(name);
        Monster* m = Create(row);
        ASSERT_NE(m, nullptr);
        Engine::GameObject* go = m->GetGameObject();
        EXPECT_EQ(go->Name(), row.Name);
        Engine::Transform* parent = go->GetTransform()->GetParent();
        // Monsters are not placed in the scene directly: they share one holder, which is what
        // carries the position.
        ASSERT_EQ(parent, MonsterFactory::MonsterParent());
        EXPECT_EQ(parent->GetGameObject()->Name(), "MonsterParent");
        EXPECT_EQ(parent->GetParent(), gameObjects->GetTransform());

        auto* sr = go->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        ASSERT_NE(sr->GetSprite(), nullptr);
        EXPECT_EQ(sr->GetSprite()->Name(), row.Res);
        // The sorting orders checked in this test form one stack: body 2, coin 3, hint 6, "hit"
        // effect 7, "standby_1" effect 8. Changing one may put it behind another.
        EXPECT_EQ(sr->GetSortingOrder(), 2);
        auto* animator = go->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->GetController(), nullptr);
        // The row names its attack animation as text; a negative index would mean that the
        // controller has no such state.
        EXPECT_GE(animator->GetController()->FindState(row.AtkAnim), 0);
        EXPECT_EQ(m->Info.Config.Id, row.Id);
        EXPECT_FLOAT_EQ(m->hpMax, row.Hp * 1.5f);

        ASSERT_TRUE(m->HpBar);
        EXPECT_EQ(m->HpBar->GetTransform()->GetParent(), go->GetTransform());
        // Heights are in pixels and become units at 0.01 each: a height of 130 puts the bar at
        // 1.3, at the top of the monster.
        ExpectNear(m->HpBar->GetTransform()->GetLocalPosition(), {0, row.Height * 0.01f, 0});
        // The bar is filled from the scaled hit points, not from the row's own number.
        EXPECT_FLOAT_EQ(m->HpBar->GetMax(), m->hpMax);

        ASSERT_TRUE(m->Fx);
        EXPECT_EQ(m->Fx->GetTransform()->GetParent(), go->GetTransform());
        EXPECT_EQ(m->Fx->GetGameObject()->Find("hit")->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder(), 7);
        EXPECT_EQ(
            m->Fx->GetGameObject()->Find("standby_1")->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder(), 8);

        Engine::GameObject* indicators = go->Find("Indicators");
        ASSERT_NE(indicators, nullptr);
        EXPECT_EQ(m->IndicatorHolder.Get(), indicators->GetComponent<Korvane::IndicatorHolderBehaviour>());
        // The indicators sit 75 pixels above the bar: for a height of 130, (130 + 75) * 0.01 =
        // 2.05.
        ExpectNear(indicators->GetTransform()->GetLocalPosition(), {0, (row.Height + 75) * 0.01f, 0});
        // One indicator per action; the next check keeps two empty lists from passing as a match.
        EXPECT_EQ(m->indicators.size(), m->actions.size());
        EXPECT_FALSE(m->actions.empty());

        Engine::GameObject* normal = go->Find("NormalColl");
        Engine::GameObject* critical = go->Find("CriticalColl");
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(critical, nullptr);
        for (Engine::GameObject* holder : {normal, critical}) {
            EXPECT_EQ(holder->Tag(), "Monster");
            // The turn is applied to the collider holders, and a row without one counts as zero
            // degrees.
            EXPECT_FLOAT_EQ(holder->GetTransform()->GetLocalRotation(), row.RotateZ.value_or(0.0f));
            auto* body = holder->GetComponent<Engine::Rigidbody2D>();
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetBodyType(), Engine::RigidbodyType2D::Kinematic);
        }

        // The generated colliders in the row's order, the empty description left out.
        std::vector<std::pair<std::string, Engine::Vector2>> want;
        // Rebuilds the expected list from the row: first body area, second body area, vital area.
        // With an empty second area the list has two entries and the vital one moves up to index
        // 1.
        for (auto [holder, text] : {std::pair{"NormalColl", row.NormalColl1}, std::pair{"NormalColl", row.NormalColl2},
                                    std::pair{"CriticalColl", row.CrtColl}})
            if (auto d = Korvane::ColliderUtility::Parse(text)) want.emplace_back(holder, d->offset);
        // Stops on a different count, since the loop below indexes both lists together.
        ASSERT_EQ(m->Colliders.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_TRUE(m->Colliders[i]);
            EXPECT_EQ(m->Colliders[i]->GetGameObject()->Name(), want[i].first);
            EXPECT_FLOAT_EQ(m->Colliders[i]->GetOffset().x, want[i].second.x);
            EXPECT_FLOAT_EQ(m->Colliders[i]->GetOffset().y, want[i].second.y);
        }

        ASSERT_TRUE(m->HintBhv);
        EXPECT_EQ(m->HintBhv->GetTransform()->GetParent(), critical->GetTransform());
        // Read without a check, so the rows named in the loop above must have a usable vital area.
        const Engine::Vector2 vital = Korvane::ColliderUtility::Parse(row.CrtColl)->offset;
        // The hint sits at the centre of the vital collider. As a child of the same holder it
        // turns with it, so the plain offset is enough.
        ExpectNear(m->HintBhv->GetTransform()->GetLocalPosition(), {vital.x, vital.y, 0});
        EXPECT_EQ(m->HintBhv->GetGameObject()->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder(), 6);

        ASSERT_TRUE(m->Coin);
        EXPECT_EQ(m->Coin.Get(), MonsterFactory::SharedCoin());
        EXPECT_EQ(m->Coin->GetGameObject()->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder(), 3);
        Engine::Transform* coinHolder = m->Coin->GetTransform()->GetParent();
        EXPECT_EQ(coinHolder->GetGameObject()->Name(), "CoinHolder");
        // The coin's holder stands beside the monsters and not under one of them, so the coin is
        // not tied to a single monster's object.
        EXPECT_EQ(coinHolder->GetParent(), parent);
    }
}

TEST_F(MonsterFactoryTest, TheCoinIsSharedAndPlacedByTheFirstMonster) {
    const MonsterConfig narrow = Row("green_slime");
    const MonsterConfig wide = Row("moss_golem");
    // The test can tell which monster placed the coin only if the two widths differ.
    ASSERT_NE(SpriteWidth(narrow), SpriteWidth(wide));

    Monster* first = Create(narrow);
    Monster* second = Create(wide);
    ASSERT_TRUE(first->Coin);
    EXPECT_EQ(first->Coin.Get(), second->Coin.Get());
    int holders = 0;
    // Each comparison adds 0 or 1, so this counts the coin holders under the shared parent.
    for (Engine::Transform* child : MonsterFactory::MonsterParent()->Children())
        holders += child->GetGameObject()->Name() == "CoinHolder";
    EXPECT_EQ(holders, 1);
    Engine::Transform* holder = second->Coin->GetTransform()->GetParent();
    // Half the first sprite's width in units plus a gap of 0.1: a sprite 120 pixels wide would
    // give 0.6 + 0.1 = 0.7. Had the second monster moved the holder, the wide sprite's width would
    // show here.
    EXPECT_FLOAT_EQ(holder->GetLocalPosition().x, SpriteWidth(narrow) * 0.005f + 0.1f);
    EXPECT_FLOAT_EQ(holder->GetLocalPosition().y, 0);
}

TEST_F(MonsterFactoryTest, TwoPositionEntriesPlaceTheHolderAtARandomXFrom510To570) {
    struct Case {
        bool high;
        int wantX;
    };
    for (Case c : {Case{false, 510}, Case{true, 570}}) {
        SCOPED_TRACE(c.wantX);
        // One source per round, so the recorded ranges belong to a single monster. It must be
        // uninstalled before the round ends, because it dies with it.
        EdgeRandom edge(c.high);
        Engine::Random::SetSource(&edge);
        MonsterConfig row = Row("green_slime");
        // The drawn x reaches 30 pixels to either side of this 540, while the 600 is taken
        // unchanged.
        row.Position = {540, 600};
        Monster* m = Create(row);
        Engine::Random::SetSource(nullptr);
        // Exactly one draw: y is not random, and an extra draw would shift the results of a seeded
        // generator.
        ASSERT_EQ(edge.asked.size(), 1u);
        EXPECT_EQ(edge.asked[0], (std::pair{510, 571}));
        EXPECT_EQ(m->PxPos.x, c.wantX);
        EXPECT_EQ(m->PxPos.y, 600);
        // The monster remembers its place in pixels, while the holder is what actually moves, to
        // the same point converted into world space.
        ExpectNear(MonsterFactory::MonsterParent()->GetPosition(),
                   Korvane::Utility::PixelTo3D::Parse({static_cast<float>(c.wantX), 600}));
    }

    // Two in a row with the seeded generator: each lands on its own draw, the holder following the last.
    for (int i = 0; i < 2; ++i) {
        Monster* m = Create(Row("blue_slime"));
        EXPECT_GE(m->PxPos.x, 510);
        EXPECT_LE(m->PxPos.x, 570);
        EXPECT_EQ(m->PxPos.y, 600);
        // The drawn value is not known in advance, so the holder is checked against what the
        // monster itself recorded.
        ExpectNear(MonsterFactory::MonsterParent()->GetPosition(),
                   Korvane::Utility::PixelTo3D::Parse({static_cast<float>(m->PxPos.x), 600}));
    }
}

TEST_F(MonsterFactoryTest, AnyOtherPositionCountStandsAtTheOrigin) {
    // Counts of zero, one and three: only a list of exactly two entries is read as a position.
    for (const std::vector<int>& position : {std::vector<int>{}, {540}, {540, 600, 0}}) {
        SCOPED_TRACE(position.size());
        Create(Row("green_slime"));  // moves the holder away first
        EdgeRandom edge(true);
        Engine::Random::SetSource(&edge);
        MonsterConfig row = Row("green_slime");
        row.Position = position;
        Monster* m = Create(row);
        Engine::Random::SetSource(nullptr);
        // No draw may be made when there is no position to vary.
        EXPECT_TRUE(edge.asked.empty());
        EXPECT_EQ(m->PxPos.x, 0);
        EXPECT_EQ(m->PxPos.y, 0);
        // The holder is shared, so it must be put back explicitly; otherwise the new monster would
        // stand where the previous one did.
        ExpectNear(MonsterFactory::MonsterParent()->GetPosition(), {0, 0, 0});
    }
}

TEST_F(MonsterFactoryTest, KeptObjectsDestroyedWithTheSceneAreMadeAgain) {
    Create(Row("green_slime"));
    Engine::GameObject* oldParent = MonsterFactory::MonsterParent()->GetGameObject();
    // Takes the monster and the coin along, since both hang below this object.
    W().Destroy(oldParent);
    // Destruction completes when the frame ends, so the step has to come before the checks.
    world.Step();
    // The factory must notice that its kept objects are gone and answer null, instead of handing
    // out stale pointers.
    EXPECT_EQ(MonsterFactory::MonsterParent(), nullptr);
    EXPECT_EQ(MonsterFactory::SharedCoin(), nullptr);

    Monster* m = Create(Row("blue_slime"));
    ASSERT_NE(MonsterFactory::MonsterParent(), nullptr);
    EXPECT_EQ(m->GetTransform()->GetParent(), MonsterFactory::MonsterParent());
    ASSERT_TRUE(m->Coin);
    // The new coin has to hang under the new holder; a coin kept from before would be a destroyed
    // object.
    EXPECT_EQ(m->Coin->GetTransform()->GetParent()->GetParent(), MonsterFactory::MonsterParent());
    // Searching by name must reach the holder the factory now uses, not the old one.
    EXPECT_EQ(W().Find("MonsterParent"), MonsterFactory::MonsterParent()->GetGameObject());
}

TEST_F(MonsterFactoryTest, AMonsterWithoutAVitalAreaIsReportedAndStillFights) {
    // An empty description, and one that cannot be read: a box takes four numbers, as in
    // "box,0,40,140,80", and this one has three.
    for (const char* crt : {"", "box,1,2,3"}) {
        SCOPED_TRACE(crt);
        world.Log().Clear();
        MonsterConfig row = Row("green_slime");
        row.CrtColl = crt;
        Monster* m = Create(row);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(world.Log().Contains("MonsterFactory: monster 501 \"green_slime\" has no critical collider (CrtColl \"" +
                                         std::string(crt) + "\"); it is built without a vital area"));
        // The two body areas of this row remain and nothing stands in for the vital one.
        ASSERT_EQ(m->Colliders.size(), 2u);
        for (const auto& collider : m->Colliders) EXPECT_EQ(collider->GetGameObject()->Name(), "NormalColl");
        ASSERT_TRUE(m->HintBhv);
        // The holder for the vital area is built even without a collider in it, so the hint still
        // has a parent and rests at its origin.
        EXPECT_EQ(m->HintBhv->GetTransform()->GetParent()->GetGameObject()->Name(), "CriticalColl");
        ExpectNear(m->HintBhv->GetTransform()->GetLocalPosition(), {0, 0, 0});
        EXPECT_EQ(m->actions.size(), 3u);  // set up as any other
        EXPECT_EQ(m->indicators.size(), 3u);
    }
}

/// Stands in for the player centre, serving a bare player actor.
class StandInPlayerCenter final : public Engine::Component, public Korvane::IPlayerCenter {
public:
    void CreatePlayer(Korvane::PlayerInfo&) override {}
    // The one call this test relies on; the other methods exist to satisfy the interface.
    Korvane::Player* GetCurPlayer() override { return player; }
    Engine::Transform* GetShootPos() override { return nullptr; }
    void CanAim(bool) override {}
    void RebornPlayer() override {}
    Korvane::Player* player = nullptr;
};

TEST_F(MonsterFactoryTest, PlayerAliveFollowsTheCurrentPlayersHp) {
    // Created before there is a player centre. The same hook is asked again after one appears, so
    // it must look up the player on each call and not capture one here.
    Monster* m = Create(Row("green_slime"));
    ASSERT_TRUE(m->PlayerAlive);
    // With nobody to ask about, the hook answers true.
    EXPECT_TRUE(m->PlayerAlive());  // no player at all

    Engine::GameObject* go = W().CreateGameObject("Players");
    auto* center = go->AddComponent<StandInPlayerCenter>();
    center->player = go->AddComponent<Korvane::Player>();
    // The boundary is at zero: exactly 0 already counts as dead, and so does a value below it.
    for (auto [hp, alive] : {std::pair{25.0f, true}, std::pair{0.0f, false}, std::pair{-3.0f, false}}) {
        center->player->CurHp = hp;
        EXPECT_EQ(m->PlayerAlive(), alive) << hp;
    }
}

/// The UI facade with a guide page that the test opens and closes.
class GuideUi final : public Engine::Component, public Korvane::IBattleUi {
public:
    // Completes at once, so code awaiting it is not held up.
    Engine::Task<void> ShowHomeUI() override { co_return; }
    Engine::Task<void> ShowOffline() override { co_return; }
    void ShowFlag(const std::string&) override {}
    void ShowGuide(const std::string&) override {}
    // The test flips this answer while the monster is waiting, so a value read once and kept would
    // leave it stuck.
    bool ExistGuide() override { return open; }
    bool open = false;
};

TEST_F(MonsterFactoryTest, TheMonsterWaitsForAnOpenGuideBeforeItActs) {
    GuideUi& ui = *W().CreateGameObject("UiFacade")->AddComponent<GuideUi>();
    FieldTesting::MessageLog log;
    // Listening starts before the turn is handed out, so an end that came too early would be
    // counted as well.
    log.Listen<Korvane::MonsterTurnEndEvent>();
    Monster* m = Create(Row("green_slime"));  // attacks first
    ASSERT_TRUE(m->ExistGuide);

    ui.open = true;
    // The message is queued, not delivered on the spot; it is handled as the world advances.
    Korvane::EventManager::Instance()->QueueMessage(std::make_shared<Korvane::MonsterTurnAvailableEvent>());
    world.Advance(3);
    // The monster had time to act and did not, because the guide was open.
    EXPECT_EQ(log.Count("MonsterTurnEndEvent"), 0);
    ui.open = false;
    // No second turn message is sent: the turn handed out earlier must resume by itself once the
    // guide closes, within 300 steps.
    EXPECT_TRUE(world.StepUntil([&] { return log.Count("MonsterTurnEndEvent") == 1; }, 300));
    // The wait must not have been counted as a turn of its own.
    EXPECT_EQ(m->curTurnCount, 1);
}

/// A copy of the shipped templates, controllers and art that a test may take files away from.
struct CopiedContent {
    // Copies whole folders so that a test can delete files without touching the shipped ones. The
    // tables are not among them, so tests on this content build their rows by hand.
    CopiedContent() {
        namespace fs = std::filesystem;
        for (const char* dir : {"Prefab", "Animation", "Art"})
            fs::copy(fs::path(Testing::AssetsDir()) / dir, fs::path(root.Path()) / dir, fs::copy_options::recursive);
    }
    // The deletion must really remove something: a misspelled name would leave the template in
    // place and make the test prove nothing.
    void Remove(const std::string& resource) const {
        ASSERT_TRUE(std::filesystem::remove(root.File(resource + ".json"))) << resource;
    }
    Testing::HeadlessWorldOptions Options() const {
        Testing::HeadlessWorldOptions o;
        o.assetsRoot = root.Path();
        return o;
    }
    // As a member it is constructed before the constructor body runs, so the folder path is ready
    // for the copying.
    Testing::TempDir root;
};

// The copy is a base listed first, so it exists before the world that reads from it.
class MonsterFactoryContentTest : public CopiedContent, public MonsterFactoryTest {
protected:
    MonsterFactoryContentTest() : MonsterFactoryTest(CopiedContent::Options()) {}

    // A complete row written out here, since the copy holds no monster table. It has no position,
    // so the monster stands at the origin, and no second body area.
    static MonsterConfig Slime() {
        MonsterConfig row;
        row.Id = 9;
        row.Name = "slime";
        row.Hp = 80;
        row.Atk = 10;
        row.Res = "monster_green_slime";
        row.Act = "atk,1;guard,1";
        row.Height = 130;
        row.NormalColl1 = "box,0,40,140,80";
        row.CrtColl = "cir,-35,95,22";
        row.AtkAnim = "monster_attack_hop";
        return row;
    }
};

TEST_F(MonsterFactoryContentTest, TemplatesAreReadOncePerWorld) {
    Monster* first = Create(Slime());
    // The first monster must have found all three templates, or the rest would not show that they
    // were kept.
    ASSERT_TRUE(first->HpBar && first->Fx && first->HintBhv);

    for (const char* t : {"Prefab/HpBar", "Prefab/fx", "Prefab/Hint"}) Remove(t);
    // With both the files and the resource cache gone, the second monster's parts can come only
    // from what the factory itself kept.
    W().GetResources().ClearCache();
    Monster* second = Create(Slime());
    EXPECT_TRUE(second->HpBar && second->Fx && second->HintBhv);
    EXPECT_EQ(second->Coin.Get(), first->Coin.Get());

    // A new world reads its templates afresh: the missing ones are reported, the monster is built without them.
    world.Restart();
    Monster* third = Create(Slime());
    // A missing template costs the monster that part and nothing more.
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->HpBar);
    EXPECT_FALSE(third->Fx);
    EXPECT_FALSE(third->HintBhv);
    EXPECT_TRUE(world.Log().Contains("MonsterFactory: template not found: Prefab/HpBar"));
    // Exactly one report for one monster; the count is taken so that the next creation can be
    // compared with it.
    EXPECT_EQ(world.Log().Count("MonsterFactory: template not found: Prefab/Hint"), 1);
    Create(Slime());
    // The failed lookup is remembered as well, so a missing template does not fill the log with
    // one line per monster.
    EXPECT_EQ(world.Log().Count("MonsterFactory: template not found: Prefab/Hint"), 1);  // looked up once
    // The holder and the coin of the old world are gone; this world has its own.
    ASSERT_NE(MonsterFactory::MonsterParent(), nullptr);
    EXPECT_EQ(W().Find("MonsterParent"), MonsterFactory::MonsterParent()->GetGameObject());
    ASSERT_TRUE(third->Coin);
    // The coin is built without those three templates, so removing them does not affect it.
    EXPECT_EQ(third->Coin.Get(), MonsterFactory::SharedCoin());
}

}  // namespace
