// The battle screen and its controller on a headless world: the stage label and progress points, the CP row
// and its preview, the bullet buttons with their masks, the reload button, the input mask, the information
// panel, and the result screens' handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/screens/result/StageClearView.h"
#include "game/ui/screens/result/StageFailView.h"
#include "tests/game/ui/screens/battle/BattleScreenTestWorld.h"

namespace {

using namespace BattleScreenTesting;
using Korvane::BattleView;
using Korvane::BulletItemBehaviour;
namespace UiEvents = Korvane::UiEvents;

constexpr int N = 0, A = 1, D = -1;  // point states: normal, active, disabled

// Reads the animators rather than the points' own states, since a preview can blink a point whose
// state stays normal. A null point or one with no animator gives 99, a value that no expected row
// holds, so it fails the comparison instead of passing as 0.
std::vector<int> Blinks(const std::vector<Engine::Ref<Korvane::UI::UIPointBehaviour>>& points) {
    std::vector<int> out;
    for (const auto& p : points) {
        auto* animator = p ? p->GetGameObject()->GetComponent<Engine::Animator>() : nullptr;
        out.push_back(animator ? animator->GetInteger("State") : 99);
    }
    return out;
}

// The id comes from the button as built, so comparing it with the slots checks the order of the
// buttons. The index is not checked here: it must be below Bullets().size().
int32_t IdOf(const BattleView& view, size_t i) { return view.Bullets()[i]->BulletId(); }

TEST_F(BattleScreenTest, ANewPlayersScreenShowsStageOneItsBulletsAndItsCpAndTheTurnMovesTheMask) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    // The result is dereferenced at once, so the tables must hold a stage of level 1.
    const auto& stage = *Data().FindStageByLevel(1);
    EXPECT_EQ(view->StageText()->GetText(), "第1关");
    // One point per monster, the first active and the rest normal: a stage of three monsters
    // expects 1, 0, 0.
    std::vector<int> points(stage.Monsters.size(), N);
    points[0] = A;
    EXPECT_EQ(States(view->ProgressPoints()), points);
    EXPECT_FLOAT_EQ(view->BattleTopImage()->GetFillAmount(), 0);
    ASSERT_EQ(view->CpPoints().size(), 10u);
    const int cp = Data().PlayerInfo.CP;
    // Points below the player's CP are normal and the rest disabled. With a CP of 3, indices 0 to
    // 2 are normal and 3 to 9 disabled.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(view->CpPoints()[static_cast<size_t>(i)]->GetState(), i < cp ? N : D) << i;
    ASSERT_NE(view->Map(), nullptr);
    EXPECT_NE(view->Map()->Copy(0)->GetGameObject()->GetComponent<Engine::Image>()->GetSprite(), nullptr)
        << "the map shows the stage's picture";

    // One button per slot in slot order, the reload button last.
    const auto slots = Slots();
    // The size is asserted, not just expected, because the loop below uses the slots' indices on
    // the view's buttons.
    ASSERT_EQ(view->Bullets().size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(IdOf(*view, i), slots[i]->Config.Id);
    Engine::Transform* row = view->BulletTr();
    // The reload button shares the row with the bullet buttons, hence one child more than there
    // are slots.
    ASSERT_EQ(row->ChildCount(), static_cast<int>(slots.size()) + 1);
    EXPECT_EQ(row->GetChild(row->ChildCount() - 1), view->ResetBtn()->GetTransform());
    EXPECT_TRUE(view->MaskShown()) << "no input before the battle starts";
    EXPECT_FALSE(view->BulletInfoPanel()->ActiveSelf());

    Post(UiEvents::BattleEnter);
    // The turn starts on the battle bus, the first button's selection on the UI queue: one of each.
    EXPECT_EQ(Count("PlayerTurnStartEvent"), 1u);
    EXPECT_EQ(Count("bullet.select " + std::to_string(slots[0]->Config.Id)), 1u);
    // With one of each counted above, a total of two shows that nothing else was recorded, such as
    // a second selection.
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(controller->CurBulletId(), slots[0]->Config.Id);
    EXPECT_TRUE(view->Bullets()[0]->GetToggle()->IsOn());
    ASSERT_TRUE(view->BulletInfoPanel()->ActiveSelf());
    EXPECT_EQ(view->BulletSpSkillText()->GetText(), slots[0]->Config.SpName);
    ASSERT_EQ(view->BulletEffectTexts().size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(view->BulletEffectTexts()[k]->GetText(), slots[0]->Effects[k]->Name) << k;

    // The two turn events drive the mask: it is off once the player's turn is available and back
    // when that turn ends.
    PostBattle<Korvane::PlayerTurnAvailableEvent>();
    EXPECT_FALSE(view->MaskShown());
    PostBattle<Korvane::PlayerTurnEndEvent>();
    EXPECT_TRUE(view->MaskShown());
}

// The states list has one entry per monster. The expected fill is the gains over the gaps between
// points, at most 1: five monsters and two gains give 2 / 4 = 0.5. A single monster has no gap,
// and its bar counts as full from the start.
struct ProgressCase {
    const char* name;
    int monsters;
    int gains;
    std::vector<int> states;
    float fill;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class Progress : public BattleScreenTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, PointsAndFillFollowTheKillsAndStopAtTheLast) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    // Replaces the stage that Open showed, so the number of points comes from the case and not
    // from the shipped tables. The level 4 differs from a new player's 1, which lets the label
    // check below prove that the call took effect.
    view->SetStage(4, GetParam().monsters, 1, nullptr);
    for (int i = 0; i < GetParam().gains; ++i) Post(UiEvents::BattleGainProgress);
    EXPECT_EQ(States(view->ProgressPoints()), GetParam().states);
    EXPECT_FLOAT_EQ(view->BattleTopImage()->GetFillAmount(), GetParam().fill);
    EXPECT_EQ(view->StageText()->GetText(), "第4关");
}

// Each gain disables the active point and activates the next, so after two gains indices 0 and 1
// are disabled and 2 is active. Four gains reach index 4, the last of five. A fifth has no point
// to go to and must leave both the states and the fill as they were.
INSTANTIATE_TEST_SUITE_P(
    Stages, Progress,
    ::testing::Values(ProgressCase{"FiveAtTheStart", 5, 0, {A, N, N, N, N}, 0},
                      ProgressCase{"FiveAfterTwoKills", 5, 2, {D, D, A, N, N}, 0.5f},
                      ProgressCase{"FiveAfterFourKills", 5, 4, {D, D, D, D, A}, 1},
                      ProgressCase{"AFifthGainChangesNothing", 5, 5, {D, D, D, D, A}, 1},
                      ProgressCase{"OneMonsterIsAFullBar", 1, 0, {A}, 1},
                      ProgressCase{"OneMonsterGainsNothing", 1, 1, {A}, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(BattleScreenTest, ASavesStoredProgressNeverShowsAPointTheBattleIsNotAt) {
    // A repaired save may hold any progress; the battle still enters the stage at its first monster.
    const Korvane::Config::StageInfo* longest = &Data().StageConfigs.front();
    // The strict comparison keeps the first of several equally long stages.
    for (const auto& s : Data().StageConfigs)
        if (s.Monsters.size() > longest->Monsters.size()) longest = &s;
    // The stored progress of 3 set below has to name a real point of this stage. With fewer
    // monsters the test could pass merely because the value was out of range.
    ASSERT_GE(longest->Monsters.size(), 3u);
    // Level and progress are set before Open because the screen takes its stage from the player's
    // data as it opens: the points expected below are counted from this stage's monsters.
    Data().PlayerInfo.StageLevel = longest->Level;
    Data().PlayerInfo.StageProgress = 3;
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    std::vector<int> points(longest->Monsters.size(), N);
    points[0] = A;
    EXPECT_EQ(States(view->ProgressPoints()), points);
    // Progress counts from 1 while the points are indexed from 0, so a progress of 1 matches the
    // active point at index 0.
    EXPECT_EQ(view->StageCurProgressNum(), 1);
}

// The value -1 means that an event is not posted, since 0 is a real payload: ModifiedToZero posts
// it. Both lists need ten entries, one per CP point, and blinks holds the animator values that
// Blinks reads.
struct CpCase {
    const char* name;
    int cp;         ///< the player's CP when the events come
    int modify;     ///< "cp.modify" payload; -1: none
    int gained, lost;  ///< "cp.preview" payload; gained -1: none
    bool normal;    ///< "cp.normal" last
    std::vector<int> states, blinks;
};
void PrintTo(const CpCase& c, std::ostream* os) { *os << c.name; }

class CpRow : public BattleScreenTest, public ::testing::WithParamInterface<CpCase> {};

TEST_P(CpRow, OwnedPointsShowNormalTheRestDisabledAndAPreviewBlinksWhatAShotWouldDo) {
    const CpCase& c = GetParam();
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    // Set after Open, so the row follows it only through the events below. The preview cases post
    // no "cp.modify", so their expected rows rest on this CP and the preview's payload alone.
    Data().PlayerInfo.CP = c.cp;
    // The order matters: a preview is laid over the owned points, and "cp.normal" has to come last
    // because it ends that preview.
    if (c.modify >= 0) Post(UiEvents::CpModify, c.modify);
    if (c.gained >= 0) Post(UiEvents::CpPreview, Korvane::UIFrameWork::UiIntPair{c.gained, c.lost});
    if (c.normal) Post(UiEvents::CpNormal);
    EXPECT_EQ(States(view->CpPoints()), c.states);
    EXPECT_EQ(Blinks(view->CpPoints()), c.blinks);
}

// PreviewGainTwoLoseOne traced: with 4 owned, losing 1 blinks index 3, which stays normal, and
// gaining 2 makes indices 4 and 5 active and blinking. PreviewGainPastTheTop has 9 owned and gains
// 3, but only index 9 is left, so one point blinks and the other two gains show nowhere.
INSTANTIATE_TEST_SUITE_P(
    Cp, CpRow,
    ::testing::Values(
        CpCase{"ModifiedToThree", 3, 3, -1, 0, false, {N, N, N, D, D, D, D, D, D, D}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        CpCase{"ModifiedToZero", 0, 0, -1, 0, false, {D, D, D, D, D, D, D, D, D, D}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        CpCase{"ModifiedToTen", 10, 10, -1, 0, false, {N, N, N, N, N, N, N, N, N, N}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The last owned points are the ones a shot spends; the gain blinks just past them.
        CpCase{"PreviewGainTwoLoseOne", 4, 4, 2, 1, false, {N, N, N, N, A, A, D, D, D, D}, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0}},
        CpCase{"PreviewGainPastTheTop", 9, 9, 3, 0, false, {N, N, N, N, N, N, N, N, N, A}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        CpCase{"PreviewEnded", 4, 4, 2, 1, true, {N, N, N, N, D, D, D, D, D, D}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(BattleScreenTest, AReforgeRebuildsTheButtonsWithTheReloadButtonStillLast) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(bullets->slots.size(), 2u);
    // Reversing changes the order and dropping one changes the count, so buttons kept from before
    // the event would fail one check or the other. At least two slots are needed for one to be
    // left.
    std::reverse(bullets->slots.begin(), bullets->slots.end());
    bullets->slots.pop_back();
    PostBattle<Korvane::ReforgeCompleteEvent>();
    ASSERT_EQ(view->Bullets().size(), bullets->slots.size());
    for (size_t i = 0; i < bullets->slots.size(); ++i) EXPECT_EQ(IdOf(*view, i), bullets->slots[i]->Config.Id);
    world.Step();  // the old buttons are gone at the end of the frame
    Engine::Transform* row = view->BulletTr();
    EXPECT_EQ(row->ChildCount(), static_cast<int>(bullets->slots.size()) + 1);
    EXPECT_EQ(row->GetChild(row->ChildCount() - 1), view->ResetBtn()->GetTransform());
}

TEST_F(BattleScreenTest, TappingBWhileAIsOnUnselectsAThenSelectsBAndThePanelShowsB) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleEnter);
    // Lifts the input mask, so that the tap below can reach a bullet button.
    PostBattle<Korvane::PlayerTurnAvailableEvent>();
    const int32_t a = IdOf(*view, 0), b = IdOf(*view, 1);
    // Both journals are emptied after the battle's own first selection, so that the comparisons
    // below see only what the tap causes.
    posted.clear();
    bullets->journal.clear();
    ASSERT_TRUE(Tap(view->Bullets()[1]->GetGameObject()));
    // Whole journals are compared, which fixes the order as well as the content: the old bullet is
    // let go before the new one is taken, first in the posted messages and then in the calls that
    // reach the bullets.
    EXPECT_EQ(posted, (Journal{"bullet.unSelect " + std::to_string(a), "bullet.select " + std::to_string(b)}));
    EXPECT_EQ(bullets->journal, (Journal{"clear " + std::to_string(a), "select " + std::to_string(b)}));
    EXPECT_EQ(controller->CurBulletId(), b);
    const Korvane::BulletInfo& info = *bullets->slots[1];
    EXPECT_EQ(view->BulletSpSkillText()->GetText(), info.Config.SpName);
    EXPECT_EQ(view->BulletEffectTexts()[4]->GetText(), info.Effects[4]->Name);
}

TEST_F(BattleScreenTest, AShotMarksItsButtonUsedAndItsMaskToastsAndNeverSelects) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleEnter);
    PostBattle<Korvane::PlayerTurnAvailableEvent>();
    BulletItemBehaviour* first = view->Bullets()[0].Get();
    const std::string id = std::to_string(first->BulletId());
    posted.clear();
    // The event names no bullet. The shot belongs to the current one, which is the first button
    // because BattleEnter selected it.
    Post(UiEvents::BattleAfterShoot);
    EXPECT_TRUE(first->IsUsed());
    EXPECT_FALSE(first->GetToggle()->IsOn());
    EXPECT_EQ(posted, Journal{"bullet.unSelect " + id});
    // With no bullet selected, the current id is -1.
    EXPECT_EQ(controller->CurBulletId(), -1);

    posted.clear();
    ASSERT_TRUE(Tap(first->GetGameObject()));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"重置前无法使用"});
    EXPECT_TRUE(posted.empty()) << "the used bullet is not selected";
    EXPECT_FALSE(first->GetToggle()->IsOn());

    // A skill's reload frees the listed buttons; an id with no button changes nothing.
    Post(UiEvents::BattleBulletActive, Korvane::UIFrameWork::UiIntList{-5, first->BulletId()});
    // The unknown id -5 stands first in the list, so a handler that gave up at an id with no
    // button would leave this one used.
    EXPECT_FALSE(first->IsUsed());
    Post(UiEvents::BattleBulletCountGain, first->BulletId());
    Post(UiEvents::BattleBulletCountGain, first->BulletId());
    Post(UiEvents::BattleBulletCountGain, -5);
    // Two gains for this button make 2, and the gain for -5 must not be added to it.
    EXPECT_EQ(first->CountText()->GetText(), "2");
    Post(UiEvents::BattleBulletCountReset, first->BulletId());
    // A count of zero shows as an empty label, not as "0".
    EXPECT_EQ(first->CountText()->GetText(), "");
    EXPECT_EQ(first->CurCount(), 0);
}

// The fields reloads and lastBullet are handed to the bullets before the tap; toasts and masked
// are what the screen must then do. The toast appears only when nothing reloads and lastBullet is
// set; with both false the press is silent.
struct ReloadCase {
    const char* name;
    bool reloads, lastBullet;
    std::vector<std::string> toasts;
    bool masked;  ///< the turn is given away
};
void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }

class Reload : public BattleScreenTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, TheReloadButtonFreesEveryButtonOrSaysOnceThatNothingNeedsIt) {
    const ReloadCase& c = GetParam();
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleEnter);
    PostBattle<Korvane::PlayerTurnAvailableEvent>();
    Post(UiEvents::BattleAfterShoot);
    ASSERT_TRUE(view->Bullets()[0]->IsUsed());
    bullets->reloads = c.reloads;
    bullets->lastBullet = c.lastBullet;
    ASSERT_TRUE(Tap(view->ResetBtn()->GetGameObject()));
    // The press posts its message in all three cases, so what differs afterwards comes from the
    // bullets' answer and not from the button.
    EXPECT_EQ(Count("bullet.load"), 1u);
    EXPECT_EQ(Toasts(), c.toasts);
    EXPECT_EQ(view->MaskShown(), c.masked);
    // The shot above left this button used, so it is free again exactly when the reload took
    // place.
    EXPECT_EQ(view->Bullets()[0]->IsUsed(), !c.reloads);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Reload,
    ::testing::Values(ReloadCase{"EverySlotLoaded", false, true, {"无需装填"}, false},
                      ReloadCase{"RefusedWhileAShotFires", false, false, {}, false},
                      ReloadCase{"Reloaded", true, true, {}, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(BattleScreenTest, TheReloadButtonRestsWhileAimingAndTheMaskTapToastsNothingBetweenTurns) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleStartAim);
    EXPECT_FALSE(view->ResetBtn()->IsInteractable());
    Post(UiEvents::BattleEndAim);
    EXPECT_TRUE(view->ResetBtn()->IsInteractable());

    // No BattleEnter was posted, so the mask is still up from the opening and takes the tap
    // itself.
    ASSERT_TRUE(view->MaskShown());
    ASSERT_TRUE(Tap(view->MaskBtn()->GetGameObject()));
    EXPECT_EQ(Count("battle.tryMove"), 1u);
    EXPECT_TRUE(Toasts().empty()) << "not the monsters' turn";
}

TEST_F(BattleScreenTest, ABulletWithFewerThanFiveEffectsLeavesTheOtherLinesBlank) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    // Works on a copy, so that cutting the effects down leaves the slot's own list whole.
    Korvane::BulletInfo info = *bullets->slots[0];
    ASSERT_EQ(info.Effects.size(), 5u);
    info.Effects.resize(2);
    // Covers both ways a line can lack an effect: entry 1 is present but null, and entries 2 to 4
    // do not exist. Each of them must blank its label, so no text of an earlier bullet stays.
    info.Effects[1].reset();
    view->UpdateBulletIntro(info);
    EXPECT_EQ(view->BulletEffectTexts()[0]->GetText(), info.Effects[0]->Name);
    for (size_t k = 1; k < 5; ++k) EXPECT_EQ(view->BulletEffectTexts()[k]->GetText(), "") << k;
    EXPECT_TRUE(view->BulletInfoPanel()->ActiveSelf());
}

// ---- stage results -------------------------------------------------------------------------------------

TEST_F(BattleScreenTest, TheClearScreenShowsTheStagesRewardAndTheFailScreenTheKills) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleEnter);
    Post(UiEvents::BattleAfterShoot);
    Post(UiEvents::StageClearEnter);
    Korvane::StageClearView* clear = controller->ClearView();
    ASSERT_NE(clear, nullptr);
    // Read while the clear screen is up: continuing moves the player to the next stage, and the
    // current reward would then be another one.
    const Korvane::StageReward reward = Data().GetCurStageReward();
    EXPECT_EQ(clear->TitleText()->GetText(), "关卡1");
    EXPECT_EQ(clear->DiamondText()->GetText(), std::to_string(reward.Diamonds));
    EXPECT_EQ(clear->BulletRowShown(), reward.Icon != nullptr);
    EXPECT_FALSE(view->Bullets()[0]->IsUsed()) << "every button is ready again";
    clear->SetContent(4, 5, nullptr);
    EXPECT_EQ(clear->TitleText()->GetText(), "关卡4");
    EXPECT_FALSE(clear->BulletRowShown());
    // Leaves the clear screen and moves the level from 1 to 2, which is why the fail screen's
    // title below names stage 2.
    Post(UiEvents::StageClearContinue);
    world.Step();

    Post(UiEvents::BattleGainProgress);
    Post(UiEvents::BattleGainProgress);
    monsters->dead = 2;
    Post(UiEvents::StageFailEnter);
    Korvane::StageFailView* fail = controller->FailView();
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->TitleText()->GetText(), "关卡2");
    EXPECT_EQ(fail->MonsterText()->GetText(), "2");
}

// Top and bottom edges of a rectangle in world space, whichever way the canvas's y runs.
struct Edges {
    float top, bottom;
};
// Corners 0 and 1 are the two ends of one vertical side, so their y values are enough. The larger
// is taken as the top: 100 and 300 give top 300 and bottom 100 in either order, and a height is
// never negative.
Edges EdgesOf(const Engine::GameObject* go) {
    Engine::Vector3 c[4];
    go->GetRectTransform()->GetWorldCorners(c);
    return {std::max(c[0].y, c[1].y), std::min(c[0].y, c[1].y)};
}

TEST_F(BattleScreenTest, AClearWithNoBulletRewardHidesItsRowAndThePanelClosesUpAroundTheButtons) {
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleEnter);
    Post(UiEvents::StageClearEnter);
    Korvane::StageClearView* clear = controller->ClearView();
    ASSERT_NE(clear, nullptr);
    Engine::GameObject* root = clear->GetGameObject();
    Engine::GameObject* panel = root->Find("Main");
    Engine::GameObject* diamond = root->Find("Main/Content/Diamond");
    Engine::GameObject* bullet = root->Find("Main/Content/Bullet");
    Engine::GameObject* buttons = root->Find("Main/Content/BtnHub");
    ASSERT_TRUE(panel && diamond && bullet && buttons);

    // Distances in world units, measured once with the bullet row and once without. The value
    // rowAndSpacing means something only while the row is shown, so it is read from that
    // measurement alone.
    struct Shape {
        float gapAboveButtons, panelHeight, panelTop, buttonsToPanelBottom, rowAndSpacing;
    };
    auto shape = [&](Engine::SpritePtr icon) {
        clear->SetContent(3, 40, std::move(icon));
        world.Step(2);  // the layout runs once a frame
        const Edges p = EdgesOf(panel), b = EdgesOf(buttons), d = EdgesOf(diamond), r = EdgesOf(bullet);
        // The gap is measured from whatever stands directly above the buttons: the bullet row when
        // shown, else the diamond row.
        const Edges above = clear->BulletRowShown() ? r : d;
        // From the diamond row's bottom to the bullet row's bottom is one spacing plus the row's
        // height. With a diamond bottom at 500, a spacing of 20 and a row 80 high, the row ends at
        // 400 and the value is 100.
        return Shape{above.bottom - b.top, p.top - p.bottom, p.top, b.bottom - p.bottom, d.bottom - r.bottom};
    };
    auto icon = [&] { return Korvane::UIResourceCache::GetBulletIcon(Data().BulletConfigs.front().Icon); };
    const Shape with = shape(icon());
    ASSERT_TRUE(clear->BulletRowShown());
    const Shape without = shape(nullptr);
    ASSERT_FALSE(clear->BulletRowShown());

    EXPECT_GT(with.gapAboveButtons, 0) << "the bullet row does not run into the buttons";
    EXPECT_NEAR(without.gapAboveButtons, with.gapAboveButtons, 0.5f) << "no gap is left where the row was";
    EXPECT_NEAR(with.panelHeight - without.panelHeight, with.rowAndSpacing, 0.5f)
        << "the panel loses the row and one spacing";
    EXPECT_NEAR(without.panelTop, with.panelTop, 0.5f) << "the panel keeps its top under the stars";
    EXPECT_NEAR(without.buttonsToPanelBottom, with.buttonsToPanelBottom, 0.5f);
    // A third measurement, after the row was hidden, shows that hiding can be undone and does not
    // shrink the panel for good.
    EXPECT_NEAR(shape(icon()).panelHeight, with.panelHeight, 0.5f) << "shown again, the row takes its place back";
}

struct ResultCase {
    const char* name;
    bool cleared;
    bool back;
    int stageStep;      ///< levels moved on
    Journal messages;   ///< the first button's selection (UI queue) and the battle messages (bus), as delivered
    bool reloadsAll;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultButton : public BattleScreenTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultButton, ADoubleClickActsOnceAndTheStageStartsFromItsFirstPoint) {
    const ResultCase& c = GetParam();
    BattleView* view = Open();
    ASSERT_NE(view, nullptr);
    Post(UiEvents::BattleEnter);
    Post(UiEvents::BattleAfterShoot);  // the first button is off and used
    Post(UiEvents::BattleGainProgress);
    // Taken before the result screen opens, as the base to which the case's stageStep is added.
    const int level = Data().PlayerInfo.StageLevel;
    Post(c.cleared ? UiEvents::StageClearEnter : UiEvents::StageFailEnter);
    // The two views are different types, so one branch is cast to their common base to give the
    // conditional expression a single type.
    Korvane::UIFrameWork::BaseGameView* result = c.cleared
                                                    ? static_cast<Korvane::UIFrameWork::BaseGameView*>(controller->ClearView())
                                                    : controller->FailView();
    ASSERT_NE(result, nullptr);
    Engine::Button* button = nullptr;
    if (c.cleared)
        button = c.back ? controller->ClearView()->BackBtn() : controller->ClearView()->ContinueBtn();
    else
        button = c.back ? controller->FailView()->BackBtn() : controller->FailView()->ContinueBtn();
    ASSERT_NE(button, nullptr);
    // Drops what the opening of the battle and of the result screen recorded, so that the journals
    // hold only what the clicks below cause.
    posted.clear();
    bullets->journal.clear();
    // Two clicks in one frame, and a third posting of the other button after.
    button->OnClick().Invoke();
    // No step runs between the clicks, so the second comes before the first one's message has been
    // delivered. Acting on both would move a cleared stage on by two levels instead of one.
    button->OnClick().Invoke();
    world.Step(2);
    // Posts the event of the button that was not clicked: a ClearContinue case posts
    // StageClearBack. The screen has been left by then, so this must change neither the level nor
    // the messages.
    Post(c.cleared ? (c.back ? UiEvents::StageClearContinue : UiEvents::StageClearBack)
                   : (c.back ? UiEvents::StageFailContinue : UiEvents::StageFailBack));
    world.Step();

    EXPECT_EQ(Data().PlayerInfo.StageLevel, level + c.stageStep);
    Journal messages;
    // Keeps the messages that do not start with "bullet." and, of those that do, only the
    // selections. So "bullet.unSelect 3" is dropped, while "bullet.select 3" and "StageGainEvent"
    // stay.
    for (const std::string& e : posted)
        if (e.rfind("bullet.", 0) != 0 || e.rfind("bullet.select", 0) == 0) messages.push_back(e);
    Journal expected = c.messages;
    // The table cannot know the first button's id before the screen is built, so its "select
    // first" is turned into the real message here.
    for (std::string& e : expected)
        if (e == "select first") e = "bullet.select " + std::to_string(IdOf(*view, 0));
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(std::count(bullets->journal.begin(), bullets->journal.end(), "reload all"), c.reloadsAll ? 1 : 0);
    EXPECT_EQ(controller->ClearView(), nullptr);
    EXPECT_EQ(controller->FailView(), nullptr);
    // The gain posted before the result had moved the progress on to 2, so a 1 here shows that the
    // stage was really restarted.
    EXPECT_EQ(view->StageCurProgressNum(), 1);
    EXPECT_EQ(view->ProgressPoints().front()->GetState(), A);
    EXPECT_EQ(view->StageText()->GetText(), "第" + std::to_string(level + c.stageStep) + "关");
}

// A clear moves the level on by one with either button and a failure leaves it. Only the way back
// from a clear reloads every bullet, and only continuing after a failure starts the player's turn
// at once.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultButton,
    ::testing::Values(ResultCase{"ClearContinue", true, false, 1, {"StageGainEvent"}, false},
                      ResultCase{"ClearBack", true, true, 1, {"select first"}, true},
                      ResultCase{"FailContinue", false, false, 0,
                                 {"select first", "StageRepeatEvent", "PlayerTurnStartEvent"}, false},
                      ResultCase{"FailBack", false, true, 0, {"StageRepeatEvent"}, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
