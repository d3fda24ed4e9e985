// The reforge screens on the shipped tables: the screen opens on the home overlay's "reforge.enter" (once,
// however often that comes) and its close queues one ReforgeCompleteEvent; the status screen prices the locks
// and keeps the reforge button to what the diamonds can pay; a reroll keeps the locked slots, is all or
// nothing and pays once; a reserve bullet takes a battle slot. Set MIRELO_PLAY_SHOTS=<folder> to keep
// reforge-screen.png and reforge-status.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/core/UiHandlerSet.h"
#include "game/GameModule.h"
#include "game/bullets/BulletEffectRoller.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/data/JsonRecorder.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/interface/BattleUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "game/ui/screens/reforge/BulletEffectBehaviour.h"
#include "game/ui/screens/reforge/BulletReforgeBehaviour.h"
#include "game/ui/screens/reforge/ReforgeInfo.h"
#include "game/ui/screens/reforge/ReforgeStatusView.h"
#include "game/ui/screens/reforge/ReforgeView.h"
#include "game/ui/screens/reforge/ReforgeViewController.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"
#include "tests/support/Shots.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/game/ui/screens/HubScreenTest.h"

namespace {

using namespace Korvane;
namespace UIF = Korvane::UIFrameWork;

/// Draws exactly the values given, in order (each clamped into the range asked for); min once they run out.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    // The test keeps ownership of this source and Random is only pointed at it, so it must be
    // taken out of Random before it is destroyed.
    explicit ScriptedRandom(std::deque<int> draws) : values(std::move(draws)) {}
    int Range(int min, int max) override {
        // A range without a choice uses up no scripted value, so the next call still gets it. A
        // range of exactly one value does use one up.
        if (values.empty() || max <= min) return min;
        const int v = values.front();
        values.pop_front();
        // The upper bound is exclusive, as in the interface. A scripted 98 stays 98 for Range(0,
        // 100) but becomes 4 for Range(0, 5).
        return std::clamp(v, min, max - 1);
    }
    float Value() override { return 0; }

private:
    std::deque<int> values;
};

/// The hub's world with a player owning the six first bullets (the first four in battle) and the home
/// overlay's "reforge.enter" step.
class ReforgeScreen : public UiTesting::HubScreenTest {
protected:
    ReforgeScreen() {
        auto& knapsack = Player().BulletInKnapsack;
        knapsack.clear();
        // Entry i comes from configuration i, so knapsack positions and the arguments of Id()
        // match. Positions 4 and 5 are in no slot and form the reserve.
        for (size_t i = 0; i < 6; ++i) knapsack.emplace_back(Data().BulletConfigs.at(i), 1, std::nullopt);
        Player().BulletInUsing = {0, 1, 2, 3};
        Player().EnterReforge = true;  // the first visit's guide has its own test
        Player().Diamond = 10000;
        // Writes the prepared player to the file before the UI starts. Tests of refused actions
        // compare Saved() with this state, and it would otherwise not be there to compare with.
        EXPECT_TRUE(Data().SaveInfoToLocal());
        StartUi(UiEvents::ReforgeEnter, &ReforgeViewController::Enter, "home reforge.enter");
        EventManager::Instance()->AddEventListener<ReforgeCompleteEvent>(
            EventCallback::FromCallable([this](const EventMessage&) { ++completes; }));
    }
    // Both are global and outlive the fixture. Clearing the source here also covers a test that
    // stopped at a failed assertion before it could take out its own local source, and the reset
    // drops any table a test has built.
    ~ReforgeScreen() override {
        Engine::Random::SetSource(nullptr);
        BulletEffectRoller::Reset();
    }

    // Boxes, status screen and reforge events speak of configuration ids, while BulletInUsing
    // holds knapsack positions. This turns the second into the first.
    int Id(size_t knapsackIndex) { return Player().BulletInKnapsack.at(knapsackIndex).ConfigId; }

    ReforgeView* Open() {
        Post(UiEvents::ReforgeEnter);
        return View();
    }
    ReforgeViewController* Controller() { return W().FindObjectOfType<ReforgeViewController>(); }
    ReforgeView* View() {
        ReforgeViewController* c = Controller();
        return c ? c->View() : nullptr;
    }
    // Null both when the reforge screen is closed and when it is up without a status screen, so a
    // test that needs to tell these apart must also look at View().
    ReforgeStatusView* Status() {
        ReforgeViewController* c = Controller();
        return c ? c->StatusView() : nullptr;
    }
    // Counts the objects of a type that are not marked for destruction, because a closed screen
    // can still be found while it waits to be removed. The overload taken over from the base
    // fixture answers a different question, whether a button can be pressed.
    template <class T>
    size_t Live() {
        size_t n = 0;
        for (T* t : W().FindObjectsOfType<T>()) n += !t->GetGameObject()->IsDoomed();
        return n;
    }
    using HubScreenTest::Tap;
    // Lets tests tap a component and gives false for null. The inner call passes a GameObject, for
    // which the base fixture's own overload is chosen, so this template does not call itself.
    template <class C>
    bool Tap(C* component) {
        return component && Tap(component->GetGameObject());
    }
    /// Opens the screen and the status screen of the bullet in the box at display position i.
    ReforgeStatusView* OpenStatus(size_t i) {
        ReforgeView* view = Open();
        // Display positions put the battle boxes first: with the fixture's player 0 to 3 are in
        // battle and 4 and 5 in reserve. A position past the end gives null, as does a screen that
        // did not open.
        if (!view || i >= view->Boxes().size()) return nullptr;
        Tap(view->Boxes()[i]);
        return Status();
    }
    /// Taps the bars of the slots given.
    void Lock(ReforgeStatusView* status, const std::vector<size_t>& slots) {
        // A tap toggles, so naming a slot that is locked already unlocks it. A failed assertion
        // ends only this helper and not the test that called it.
        for (size_t k : slots) ASSERT_TRUE(Tap(status->EffectBars().at(k))) << "bar " << k;
    }
    static std::vector<int> Ids(const std::vector<BulletReforgeBehaviour*>& boxes) {
        std::vector<int> ids;
        for (auto* b : boxes) ids.push_back(b->BulletId());
        return ids;
    }
    std::vector<int> SavedEffects(size_t knapsackIndex) {
        return Saved()["BulletInKnapsack"][knapsackIndex]["EffectIds"].get<std::vector<int>>();
    }
    /// The shipped effect table without the rows given, as the roller's table.
    void RollFromTableWithout(const std::vector<int>& ids) {
        // Leaving out a bullet's present effects makes sure that any rerolled slot gets a
        // different id. Otherwise a draw could repeat the old effect and look as if nothing had
        // happened.
        std::vector<Config::BulletExEffConfig> table;
        for (const auto& row : Data().BulletExEffConfigs)
            if (std::find(ids.begin(), ids.end(), row.Id) == ids.end()) table.push_back(row);
        BulletEffectRoller::Build(table);
    }
    using HubScreenTest::Live;

    int completes = 0;
};

TEST_F(ReforgeScreen, OpensOnceListsBattleBulletsFirstAndEveryCloseQueuesOneCompleteEvent) {
    // Set before the screen opens, with slots out of knapsack order, so that slot order and
    // knapsack order can be told apart. Bullets 3 and 4 remain for the reserve.
    Player().BulletInUsing = {2, 0, 5, 1};
    ReforgeView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Ids(view->ActiveBoxes()), (std::vector<int>{Id(2), Id(0), Id(5), Id(1)})) << "in slot order";
    const auto boxes = view->Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[4]->BulletId(), Id(3)) << "then the reserve in knapsack order";
    EXPECT_EQ(boxes[5]->BulletId(), Id(4));
    EXPECT_FALSE(boxes[4]->InBattle());
    EXPECT_EQ(boxes[4]->GetGameObject()->GetTransform()->GetParent(), view->DeactiveHolder());

    Post(UiEvents::ReforgeEnter, 2);  // the hub pressed again while the screen is up
    world.Step(3);
    EXPECT_EQ(Live<ReforgeView>(), 1u) << "no second screen";
    EXPECT_EQ(View(), view) << "the first stays up";
    EXPECT_EQ(completes, 0) << "and is not taken for closed";

    ASSERT_TRUE(Tap(view->CloseBtn()));
    world.Step(3);
    EXPECT_EQ(Live<ReforgeView>(), 0u);
    EXPECT_EQ(Controller(), nullptr) << "the controller ends with its screen";
    EXPECT_EQ(completes, 1);

    ASSERT_NE(Open(), nullptr) << "the hub opens it again";
    // Both closes are queued before either is handled. The count goes from 1 to 2 and not to 3, so
    // the second close finds nothing left to report.
    Post(UiEvents::ReforgeClose, 2);  // a double click on close
    world.Step(3);
    EXPECT_EQ(completes, 2) << "one event per close, whatever was done";
}

TEST_F(ReforgeScreen, TheFirstVisitShowsTheReforgeGuideAndTheNextDoesNot) {
    // Takes back what the fixture set, so that this opening counts as the first visit.
    Player().EnterReforge = false;
    ASSERT_NE(Open(), nullptr);
    auto guide = [] {
        GuideViewController* c = UIManager::HasInstance() ? UIManager::Instance()->GuideController() : nullptr;
        return c ? c->View() : nullptr;
    };
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(Saved()["EnterReforge"].get<bool>());
    ASSERT_TRUE(Tap(guide()->CloseBtn()));
    Post(UiEvents::ReforgeClose);
    world.Step(3);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(ReforgeScreen, LocksPriceTheRerollAndTheButtonFollowsTheDiamondsAfterEveryChange) {
    // The price is 200 plus 50 for each lock, so three locks make 350. With all five locked it
    // falls back to 200 and the button is off. The button needs more diamonds than the price: 301
    // is enough for two locks at 300 but not for three at 350.
    const struct {
        int diamonds;
        size_t locks;
        const char* cost;
        bool live;
    } cases[] = {
        {10000, 0, "200", true},  {10000, 1, "250", true},  {10000, 2, "300", true}, {10000, 3, "350", true},
        {10000, 4, "400", true},  {10000, 5, "200", false},  // nothing left to reroll
        {200, 0, "200", false},   {201, 0, "200", true},     // strictly more than the cost
        {301, 2, "300", true},    {301, 3, "350", false},    {260, 1, "250", true}, {250, 1, "250", false},
        {100, 4, "400", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.diamonds) + " diamonds, " + std::to_string(c.locks) + " locks");
        // Set before opening, because the button takes its first state from the diamonds found on
        // entry. The locks that follow make it decide again.
        Player().Diamond = c.diamonds;
        ReforgeStatusView* status = OpenStatus(0);
        ASSERT_NE(status, nullptr);
        std::vector<size_t> slots;
        for (size_t k = 0; k < c.locks; ++k) slots.push_back(k);
        Lock(status, slots);
        EXPECT_EQ(status->CostText()->GetText(), c.cost);
        EXPECT_EQ(Live(status->ReforgeBtn()), c.live);
        EXPECT_EQ(status->CurReforgeInfo().ExistGroups.size(), c.locks);
        // Closing the reforge screen between cases gives the next one a new status screen without
        // locks, so its price starts from 200 again.
        Post(UiEvents::ReforgeClose);
        world.Step(3);
    }
}

TEST_F(ReforgeScreen, UnlockingDropsOneEntryOfTheGroupAndEveryOpeningStartsUnlocked) {
    Player().Diamond = 200;  // the button is off on entry
    ReforgeStatusView* status = OpenStatus(0);
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(Live(status->ReforgeBtn()));
    auto bars = status->EffectBars();
    ASSERT_EQ(bars.size(), 5u);
    // Locks two bars and then taps the first again. What remains must be the group of bar 2 alone,
    // so unlocking has to remove the matching entry and not simply the first or last one.
    Lock(status, {0, 2});
    Lock(status, {0});  // unlocks
    EXPECT_EQ(status->CurReforgeInfo().ExistGroups, (std::vector<int>{bars[2]->EffectGroup()}));
    EXPECT_FALSE(bars[0]->Locked());
    EXPECT_TRUE(bars[2]->Locked());
    // The last lock goes and the price returns from 250 to 200. Since 200 diamonds are not more
    // than 200, the button must stay off after this recalculation too.
    Lock(status, {2});
    EXPECT_EQ(status->CostText()->GetText(), "200");
    EXPECT_FALSE(Live(status->ReforgeBtn())) << "200 diamonds do not pay a 200 reroll after a lock change either";

    // The screen is closed with two locks still set. Opening the same bullet again must show none
    // of them, which tells a new request from a reused one.
    Lock(status, {1, 3});
    ASSERT_TRUE(Tap(status->CloseBtn()));
    EXPECT_EQ(Status(), nullptr);
    ASSERT_TRUE(Tap(View()->Boxes()[0]));
    ASSERT_NE(Status(), nullptr);
    EXPECT_TRUE(Status()->CurReforgeInfo().ExistGroups.empty()) << "a fresh request each time";
    for (auto* bar : Status()->EffectBars()) EXPECT_FALSE(bar->Locked());
    EXPECT_EQ(Status()->CostText()->GetText(), "200");
}

TEST_F(ReforgeScreen, ARerollWithSlotsOneAndThreeLockedKeepsThemChangesTheRestAndPaysOnce) {
    ReforgeStatusView* status = OpenStatus(1);
    ASSERT_NE(status, nullptr);
    // A reference into the knapsack vector, valid as long as no bullet is added or removed. It
    // shows the reroll's effect on the player without another lookup.
    BulletInfo& bullet = Player().BulletInKnapsack[1];
    const std::vector<int> before = bullet.EffectIds;
    ASSERT_EQ(before.size(), 5u);
    RollFromTableWithout(before);  // so that every new effect differs from the old one
    // Two locks make the price 300, so 1000 diamonds leave exactly 700 in memory and in the file.
    Player().Diamond = 1000;
    Lock(status, {1, 3});
    ASSERT_TRUE(Tap(status->ReforgeBtn()));
    world.Step(2);

    const std::vector<int> saved = SavedEffects(1);
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[1], before[1]);
    EXPECT_EQ(saved[3], before[3]);
    // Starts with the groups of the two locked slots. Each new effect must then insert a group not
    // yet present, which proves that all five slots hold different groups.
    std::set<int> groups = {bullet.Effects[1]->Group, bullet.Effects[3]->Group};
    for (size_t k : {0u, 2u, 4u}) {
        EXPECT_NE(saved[k], before[k]) << "slot " << k;
        ASSERT_TRUE(bullet.Effects[k].has_value());
        EXPECT_EQ(bullet.Effects[k]->Id, saved[k]) << "memory and file agree";
        EXPECT_TRUE(groups.insert(bullet.Effects[k]->Group).second) << "slot " << k << " repeats a group";
        EXPECT_EQ(status->EffectBars()[k]->DescriptionText()->GetText(), bullet.Effects[k]->Name) << "shown";
    }
    EXPECT_EQ(Saved()["Diamond"].get<int>(), 700);
    EXPECT_EQ(Player().Diamond, 700);
    EXPECT_TRUE(status->EffectBars()[1]->Locked()) << "the locks stay for the next reroll";
    // The 700 diamonds left still exceed the 300 that the two kept locks cost, so another reroll
    // can be pressed.
    EXPECT_TRUE(Live(status->ReforgeBtn()));
}

TEST_F(ReforgeScreen, AShortDrawChangesNothingAndCostsNothing) {
    // Rarity 5 has no effect in this table: the second of three draws yields nothing.
    std::vector<int> rarity5;
    // Collects all effects of one rarity, so that a draw landing on that rarity finds nothing to
    // choose from.
    for (const auto& row : Data().BulletExEffConfigs)
        if (row.Rarity == 5) rarity5.push_back(row.Id);
    ReforgeStatusView* status = OpenStatus(0);
    ASSERT_NE(status, nullptr);
    BulletInfo& bullet = Player().BulletInKnapsack[0];
    const std::vector<int> before = bullet.EffectIds;
    RollFromTableWithout(rarity5);
    Lock(status, {1, 3});
    const int diamonds = Player().Diamond;
    // Slots 0, 2 and 4 are free. A successful draw takes two values, one for the rarity and one
    // for the effect. The 98 leads to the emptied rarity and takes no second value, so five
    // numbers serve three draws.
    ScriptedRandom draws({0, 0, 98, 0, 0});  // rarity 1, its first effect; rarity 5; rarity 1, its first
    // The scripted source is in place only around the reroll, so that no other random draw can use
    // up its values. It is removed before the local object goes out of scope.
    Engine::Random::SetSource(&draws);
    ASSERT_TRUE(Tap(status->ReforgeBtn()));
    world.Step(2);
    Engine::Random::SetSource(nullptr);

    // Two of the three draws did find an effect, yet neither may be stored: the reroll is applied
    // only when every free slot can be filled.
    EXPECT_EQ(bullet.EffectIds, before) << "no slot took a new effect";
    EXPECT_EQ(SavedEffects(0), before);
    EXPECT_EQ(Player().Diamond, diamonds);
    EXPECT_EQ(Saved()["Diamond"].get<int>(), diamonds);
    EXPECT_EQ(status->EffectBars()[0]->DescriptionText()->GetText(), bullet.Effects[0]->Name);
}

TEST_F(ReforgeScreen, RerollResultsByDiamondsLocksAndDraws) {
    // The store's side alone: what each outcome did to the bullet and the diamonds.
    using R = ReforgeViewController::RerollResult;
    BulletInfo& bullet = Player().BulletInKnapsack[0];
    // No screen is opened in this test, so the bullet is initialised here before its effects are
    // read.
    bullet.Initialize();
    const std::vector<int> before = bullet.EffectIds;
    RollFromTableWithout(before);
    // Reroll itself accepts 300 diamonds for a price of 300, whereas the button on the status
    // screen asks for more than the price. The last case has plenty of diamonds and is refused
    // because no slot is free.
    const struct {
        const char* name;
        int diamonds;
        std::vector<int> fixed;
        R result;
        int left;
    } cases[] = {
        {"paid exactly", 300, {1, 3}, R::Done, 0},
        {"one short", 299, {1, 3}, R::TooFewDiamonds, 299},
        {"all kept", 10000, {0, 1, 2, 3, 4}, R::NothingToRoll, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case changes the bullet, so each case puts back the ids and the matching
        // effect rows together. The rows come from the shipped table, since the roller's table was
        // built without them.
        bullet.EffectIds = before;
        bullet.Effects.clear();
        for (int id : before) bullet.Effects.emplace_back(*Data().FindEffectConfig(id));
        Player().Diamond = c.diamonds;
        ReforgeInfo info;
        info.FixedIndexes = c.fixed;
        // One group is added for each fixed slot, in the same order, as the status screen's locks
        // would do. The roller can then keep these groups out of the new effects.
        for (int k : c.fixed) info.ExistGroups.push_back(bullet.Effects[static_cast<size_t>(k)]->Group);
        info.DiamondCost = 300;
        EXPECT_EQ(ReforgeViewController::Reroll(bullet, info, Data()), c.result);
        EXPECT_EQ(Player().Diamond, c.left);
        EXPECT_EQ(bullet.EffectIds != before, c.result == R::Done);
    }
}

TEST_F(ReforgeScreen, OneStatusScreenAtATimeAndTheRerollActsOnTheOneShown) {
    ReforgeView* view = Open();
    ASSERT_NE(view, nullptr);
    // The first id is a battle bullet and the second a reserve one, raised without a step between
    // them. The first request must win, and the second must not replace its screen or change the
    // current bullet.
    UiEvents::ReforgeStatus.Raise(UIF::UiIntFlag{Id(0), true});  // two boxes tapped in one frame
    UiEvents::ReforgeStatus.Raise(UIF::UiIntFlag{Id(4), false});
    world.Step(2);
    EXPECT_EQ(Live<ReforgeStatusView>(), 1u);
    ReforgeStatusView* status = Status();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->CurInfoId(), Id(0));
    EXPECT_EQ(Controller()->CurBullet(), &Player().BulletInKnapsack[0]);

    const std::vector<int> before = Player().BulletInKnapsack[0].EffectIds;
    RollFromTableWithout(before);
    // Four locks leave only slot 4 free and make the price 200 + 4 * 50 = 400. A reroll applied to
    // the other bullet would leave this one's last effect as it was.
    Lock(status, {0, 1, 2, 3});
    ASSERT_TRUE(Tap(status->ReforgeBtn()));
    world.Step(2);
    const std::vector<int> after = SavedEffects(0);
    EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + 4), std::vector<int>(before.begin(), before.begin() + 4))
        << "the four locks of the screen shown were kept";
    EXPECT_NE(after[4], before[4]);
    EXPECT_EQ(Player().Diamond, 10000 - 400);
}

TEST_F(ReforgeScreen, TheRequestTravelsAsItWasWhenPressedThoughTheStatusScreenGoesAtOnce) {
    ReforgeStatusView* status = OpenStatus(0);
    ASSERT_NE(status, nullptr);
    const std::vector<int> before = Player().BulletInKnapsack[0].EffectIds;
    RollFromTableWithout(before);
    Lock(status, {1, 3});
    // In one frame: the press, then the locks undone and the screen closed, before the queue delivers.
    status->ReforgeBtn()->Press();
    // The bars are toggled directly and not tapped, because a tap steps the world and would
    // deliver the press before the locks are undone.
    auto bars = status->EffectBars();
    bars[1]->ToggleLock();
    bars[3]->ToggleLock();
    Controller()->CloseStatus();
    // Only now is the press delivered, with its status screen already closed. Had the request been
    // read from the screen at this point, slots 1 and 3 would be open to change and the price
    // would be 200.
    world.Step(3);
    EXPECT_EQ(Live<ReforgeStatusView>(), 0u);
    const std::vector<int> after = SavedEffects(0);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(Player().Diamond, 10000 - 300) << "the price of two locks, as pressed";
}

TEST_F(ReforgeScreen, AReserveBulletPutInTheSecondSlotIsSavedSwappedAndReportedOnClose) {
    ReforgeView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view->ActiveBoxes()[0]));
    ASSERT_NE(Status(), nullptr);
    EXPECT_FALSE(Status()->ActiveBtn()->GetGameObject()->ActiveSelf()) << "a bullet in battle cannot be put in";
    ASSERT_TRUE(Tap(Status()->CloseBtn()));

    // The flag asks for the reserve box of this bullet. The pointer is kept on purpose, since the
    // swap changes what the box shows and not the box itself.
    BulletReforgeBehaviour* reserve = view->FindBox(Id(5), false);
    ASSERT_TRUE(Tap(reserve));
    ASSERT_NE(Status(), nullptr);
    // Starts the waiting state: the controller remembers the bullet, its own box lights up, and
    // the battle boxes are marked as slots it can take.
    ASSERT_TRUE(Tap(Status()->ActiveBtn()));
    EXPECT_EQ(Status(), nullptr) << "the status screen closes for the choice";
    EXPECT_EQ(Controller()->BulletIdWaitForOnBoard(), Id(5));
    EXPECT_TRUE(reserve->Highlighted());
    for (auto* box : view->ActiveBoxes()) {
        EXPECT_TRUE(box->Highlighted());
        EXPECT_TRUE(box->WillBeReplace());
    }
    // Tapping another reserve bullet during the wait neither opens its status screen nor ends the
    // wait, as the swap that follows still succeeds.
    ASSERT_TRUE(Tap(view->FindBox(Id(4), false)));
    EXPECT_EQ(Status(), nullptr) << "no status screen while a bullet waits for a slot";

    // In the waiting state this tap picks the slot instead of opening a status screen. Position 1
    // held bullet 1, so the slots go from 0, 1, 2, 3 to 0, 5, 2, 3 and bullet 1 moves to the
    // reserve box.
    ASSERT_TRUE(Tap(view->ActiveBoxes()[1]));
    EXPECT_EQ(Player().BulletInUsing, (std::vector<int>{0, 5, 2, 3}));
    EXPECT_EQ(Saved()["BulletInUsing"].get<std::vector<int>>(), (std::vector<int>{0, 5, 2, 3}));
    EXPECT_EQ(Ids(view->ActiveBoxes()), (std::vector<int>{Id(0), Id(5), Id(2), Id(3)}));
    EXPECT_EQ(reserve->BulletId(), Id(1)) << "the reserve box shows the bullet that left the slot";
    EXPECT_FALSE(reserve->InBattle());
    // -1 means that no bullet is waiting. Highlights and replace marks must go in the same step,
    // or the next tap on a box would not match what the screen shows.
    EXPECT_EQ(Controller()->BulletIdWaitForOnBoard(), -1);
    for (auto* box : view->Boxes()) {
        EXPECT_FALSE(box->Highlighted());
        EXPECT_FALSE(box->WillBeReplace());
    }
    // The box must open the bullet it now shows, so its tap has to follow the swap and not the id
    // it was built with.
    ASSERT_TRUE(Tap(reserve));
    ASSERT_NE(Status(), nullptr);
    EXPECT_EQ(Status()->CurInfoId(), Id(1));
    EXPECT_TRUE(Status()->ActiveBtn()->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Tap(Status()->CloseBtn()));

    // The swap alone reports nothing. The complete event is left to the close of the screen.
    EXPECT_EQ(completes, 0);
    ASSERT_TRUE(Tap(view->CloseBtn()));
    world.Step(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(ReforgeScreen, AReplaceNamingNoBattleSlotCancelsTheChoiceAndChangesNoSlot) {
    ReforgeView* view = Open();
    ASSERT_NE(view, nullptr);
    // The events are raised directly, because a battle bullet's status screen hides the button
    // that would send this one.
    UiEvents::ReforgePreReplace.Raise(Id(0));  // in battle already: it may not wait for a slot
    world.Step(2);
    EXPECT_EQ(Controller()->BulletIdWaitForOnBoard(), -1);
    for (auto* box : view->ActiveBoxes()) EXPECT_FALSE(box->WillBeReplace());

    UiEvents::ReforgePreReplace.Raise(Id(4));
    world.Step(2);
    // Bullet 4 waits and bullet 5 is named as the one to replace. With no slot to give up, the
    // choice ends, the wait is cleared and the slots stay as they were.
    UiEvents::ReforgeReplace.Raise(Id(5));  // a reserve bullet holds no slot
    world.Step(2);
    EXPECT_EQ(Player().BulletInUsing, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Controller()->BulletIdWaitForOnBoard(), -1);
    for (auto* box : view->Boxes()) EXPECT_FALSE(box->Highlighted());
    EXPECT_EQ(Ids(view->ActiveBoxes()), (std::vector<int>{Id(0), Id(1), Id(2), Id(3)}));
}

// The screen size is set before the test body opens the UI and reset afterwards, since it is
// global and would otherwise carry over to later tests.
class ReforgeShot : public ReforgeScreen {
protected:
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }

    /// Renders the frame as it stands (kept when asked) and returns the colour at the widget's centre.
    Engine::Color Shoot(const std::string& name, Engine::GameObject* probe) {
        world.Step(2);
        auto device = Testing::RenderShot(W(), Width, Height, name);
        if (!device) return {};
        // Dereferences the centre without a check, so the probe must be an active widget with a
        // place on the screen.
        return device->ScreenPixel(*Engine::ScriptedInput::CentreOf(probe));
    }
    static constexpr int Width = 360, Height = 640;
};

TEST_F(ReforgeShot, TheReforgeScreenAndTheStatusScreenWithTwoLocks) {
    // A seventh bullet, in no slot, makes three in reserve. It has to be added before the screen
    // opens, because the boxes are built from the knapsack at that time.
    Player().BulletInKnapsack.emplace_back(Data().BulletConfigs.at(6), 1, std::nullopt);
    ReforgeView* view = Open();
    ASSERT_NE(view, nullptr);
    Engine::Color box = Shoot("reforge-screen.png", view->ActiveBoxes()[0]->GetGameObject());
    EXPECT_GT(box.a, 0.9f) << "the battle row is drawn";
    // Display position 5 is the second reserve box, after the four battle boxes, so the picture
    // shows the status screen of a bullet that can still be put in battle.
    ASSERT_TRUE(Tap(view->Boxes()[5]));
    ReforgeStatusView* status = Status();
    ASSERT_NE(status, nullptr);
    Lock(status, {0, 3});
    // With 10000 diamonds and two locks the price is 300, so the button is live and must be drawn
    // gold.
    Engine::Color gold = Shoot("reforge-status.png", status->ReforgeBtn()->GetGameObject());
    EXPECT_TRUE(gold.r > 0.8f && gold.g > 0.6f && gold.b < 0.45f) << "the reforge button is gold and live";
    EXPECT_EQ(status->CostText()->GetText(), "300");
}

}  // namespace
