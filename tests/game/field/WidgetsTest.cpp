// The battle widgets under the fixed clock: the turn banner's one "available" message per showing, the hint
// bubble's delayed and repeating show, the indicator row, the aim arrows and the effect player.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "framework/localization/Localization.h"
#include "game/field/ArrowBehaviour.h"
#include "game/field/FlagBehaviour.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "game/field/MonsterIndicatorBehaviour.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using namespace Korvane;

// ---- turn banner ---------------------------------------------------------------------------------------

class BannerTest : public FieldTesting::FieldTest {
protected:
    // Both listeners are registered before the banner exists, so a message sent while it is being
    // created would also land in the log. The single step lets the new objects live through one
    // frame before a test sets a text.
    void SetUp() override {
        log.Listen<PlayerTurnAvailableEvent>();
        log.Listen<MonsterTurnAvailableEvent>();
        Engine::GameObject* canvas = MakeUpperCanvas();
        Engine::GameObject* go = Instantiate("Prefab/UI/Flag", canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        flag = go->GetComponent<FlagBehaviour>();
        animator = go->GetComponent<Engine::Animator>();
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // these pointers without checking them again.
        ASSERT_TRUE(flag && animator && flag->GetText());
        world.Step();
    }
    FieldTesting::MessageLog log;
    FlagBehaviour* flag = nullptr;
    Engine::Animator* animator = nullptr;
};

// SetText alone starts a showing; everything after it comes from advancing the clock. Animator
// state 2 is set at once and state 1 is what remains when the showing is over.
TEST_F(BannerTest, EachBannerHandsTheTurnToTheSideItNamesOnce) {
    // No language table (no UI root) here: the banner shows the battle's own text.
    Korvane::UIFrameWork::UiSingleton<Korvane::UIFrameWork::Localization>::Destroy();
    flag->SetText("Your Turn!");
    EXPECT_EQ(flag->GetText()->GetText(), "Your Turn!");
    EXPECT_EQ(animator->GetInteger("State"), 2);
    world.Advance(0.6);
    EXPECT_EQ(log.delivered.size(), 0u) << "the turn is handed over only when the entrance ends";
    world.Advance(4);
    // Comparing the whole list, not just a count, fails on a repeated message as well as on one
    // for the wrong side.
    EXPECT_EQ(log.delivered, (std::vector<std::string>{"PlayerTurnAvailableEvent"}));
    EXPECT_EQ(animator->GetInteger("State"), 1);

    // The log is not cleared between the banners, so the second expectation holds both messages in
    // the order in which they were sent.
    flag->SetText("Enemy's Turn!");
    world.Advance(5);
    EXPECT_EQ(log.delivered, (std::vector<std::string>{"PlayerTurnAvailableEvent", "MonsterTurnAvailableEvent"}));
}

TEST_F(BannerTest, BlinksYellowWhileItHoldsAndEndsWhite) {
    flag->SetText("Your Turn!");
    Engine::Text* text = flag->GetText();
    bool sawYellow = false;
    // The colour is sampled after every step because a blink may last only a few frames. The flag
    // latches the first yellow seen, while the check for white looks only at the colour left after
    // the last of the 200 steps.
    for (int i = 0; i < 200; ++i) {
        world.Step();
        sawYellow = sawYellow || text->GetColor() == FlagBehaviour::BlinkYellow;
    }
    EXPECT_TRUE(sawYellow);
    EXPECT_EQ(text->GetColor(), Engine::Color::White());
}

TEST_F(BannerTest, ANewBannerSoonAfterTheLastStillHandsOver) {
    // The last banner's blink ends by sending the banner out; it must not cut the next entrance short.
    flag->SetText("Your Turn!");
    // At 1.3 s the first banner has handed over, as the next line asserts, but it has not
    // finished. The second text therefore arrives while the first showing still has work to do.
    world.Advance(1.3);
    ASSERT_EQ(log.Count("PlayerTurnAvailableEvent"), 1);
    flag->SetText("Enemy's Turn!");
    world.Advance(3);
    EXPECT_EQ(log.Count("MonsterTurnAvailableEvent"), 1);
    // The total guards against the opposite mistake: the interrupted first banner must not send
    // its own message a second time.
    EXPECT_EQ(log.delivered.size(), 2u);
}

// ---- hint bubble ---------------------------------------------------------------------------------------

class HintTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        Engine::GameObject* go = Instantiate("Prefab/Hint");
        ASSERT_NE(go, nullptr);
        hint = go->GetComponent<HintBehaviour>();
        animator = go->GetComponent<Engine::Animator>();
        ASSERT_TRUE(hint && animator);
        world.Step();
    }
    // As the tests below see it, the state is 0 before the first showing, 1 while the bubble is
    // shown and 2 once it is hidden.
    int State() const { return animator->GetInteger("State"); }
    HintBehaviour* hint = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(HintTest, ShowsFourSecondsLaterAndAgainAfterEachShowing) {
    hint->ShowHint();
    // 3.9 s and then 0.2 s more bracket the 4 s delay: still state 0 at 3.9 s, showing at 4.1 s.
    // The same pair is used for the repeat below.
    world.Advance(3.9);
    EXPECT_EQ(State(), 0);
    world.Advance(0.2);
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(animator->IsInState("hint_show"));
    // The showing ends (OnHintEnd from the clip): hidden, and the next show waits another 4 s.
    EXPECT_TRUE(world.StepUntil([&] { return State() == 2; }, 200));
    // The repeat is already scheduled when the bubble hides, so its 4 s are counted from the end
    // of the showing and not from its start.
    EXPECT_TRUE(hint->ShowPending());
    world.Advance(3.9);
    EXPECT_EQ(State(), 2);
    world.Advance(0.2);
    EXPECT_EQ(State(), 1);
}

TEST_F(HintTest, HideStopsTheWaitingShowAndTheRepeat) {
    hint->ShowHint();
    world.Advance(2);
    hint->HideHint();
    // HideHint takes effect at once, with no step in between, and sets state 2 even though the
    // bubble has not been shown yet.
    EXPECT_EQ(State(), 2);
    EXPECT_FALSE(hint->NeedShow());
    // Ten seconds is more than two full waits, so a show that was left scheduled would have come
    // up by now.
    world.Advance(10);
    EXPECT_EQ(State(), 2);

    // Hidden while showing: the clip is cut, nothing comes back.
    hint->ShowHint();
    // 4.3 s passes the 4 s wait but stays inside the showing, so this hide cuts a running clip and
    // not a waiting show.
    world.Advance(4.3);
    ASSERT_EQ(State(), 1);
    hint->HideHint();
    world.Advance(10);
    EXPECT_EQ(State(), 2);
    EXPECT_FALSE(hint->ShowPending());
}

TEST_F(HintTest, RepeatedShowCallsWaitOnce) {
    hint->ShowHint();
    world.Advance(3);
    hint->ShowHint();  // starts the wait over rather than adding a second one
    // Now 4.5 s have passed since the first call but only 1.5 s since the second. State 0 proves
    // that the first wait was dropped. A further 2.6 s makes 4.1 s from the second call, and the
    // bubble shows.
    world.Advance(1.5);
    EXPECT_EQ(State(), 0);
    world.Advance(2.6);
    EXPECT_EQ(State(), 1);
}

// ---- indicators -----------------------------------------------------------------------------------------

class IndicatorTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        Engine::GameObject* go = W().CreateGameObject("Indicators");
        holder = go->AddComponent<IndicatorHolderBehaviour>();
        world.Step();
    }
    // Reads the name straight through the frame's sprite, so it may only be used on an indicator
    // whose frame has a picture.
    static std::string FrameName(MonsterIndicatorBehaviour* i) { return i->Frame()->GetSprite()->Name(); }
    IndicatorHolderBehaviour* holder = nullptr;
};

// The last entry sits at x = 1 and the others run left from it in steps of 0.5, so three entries
// land at 0, 0.5 and 1 and a single one at 1. The position belongs to the indicator's parent
// object, which is why the test reads the parent and not the indicator itself.
TEST_F(IndicatorTest, RowEndsAtOneWithEntriesHalfAUnitApart) {
    auto row = holder->SetIndicators({{"atk"}, {"guard"}, {"heal"}});
    ASSERT_EQ(row.size(), 3u);
    const float want[] = {0, 0.5f, 1};
    const char* icons[] = {"atk", "guard", "heal"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(row[i]->GetTransform()->GetParent()->GetLocalPosition().x, want[i], 1e-5) << i;
        EXPECT_EQ(row[i]->Icon1()->GetSprite()->Name(), icons[i]);
    }
    auto single = holder->SetIndicators({{"atk"}});  // a new row replaces the old one
    ASSERT_EQ(single.size(), 1u);
    EXPECT_NEAR(single[0]->GetTransform()->GetParent()->GetLocalPosition().x, 1, 1e-5);
    // The children are counted only after a step, which gives the replaced entries a frame to go
    // away. One child left means that none of the three old ones stayed.
    world.Step();
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 1);
}

// The number of icon names picks the layout: mode 0 for one, mode 1 for two. With two, the first
// icon moves left from -0.05 to -0.18 to make room for the second at 0.08, which is drawn at scale
// 0.5.
TEST_F(IndicatorTest, OneAndTwoIconLayouts) {
    auto row = holder->SetIndicators({{"atk"}, {"atk", "crtAtk"}});
    ASSERT_EQ(row.size(), 2u);
    MonsterIndicatorBehaviour* one = row[0];
    MonsterIndicatorBehaviour* two = row[1];
    EXPECT_EQ(one->Mode(), 0);
    EXPECT_FALSE(one->Icon2()->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(one->Icon1()->GetTransform()->GetLocalScale().x, 0.8f, 1e-5);
    EXPECT_NEAR(one->Icon1()->GetTransform()->GetLocalPosition().x, -0.05f, 1e-5);
    EXPECT_EQ(two->Mode(), 1);
    EXPECT_TRUE(two->Icon2()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(two->Icon2()->GetSprite()->Name(), "crtAtk");
    EXPECT_NEAR(two->Icon1()->GetTransform()->GetLocalPosition().x, -0.18f, 1e-5);
    EXPECT_NEAR(two->Icon2()->GetTransform()->GetLocalPosition().x, 0.08f, 1e-5);
    EXPECT_NEAR(two->Icon2()->GetTransform()->GetLocalScale().x, 0.5f, 1e-5);
    EXPECT_EQ(FrameName(one), "indicator_format");
    EXPECT_NEAR(one->Frame()->GetSize().x, 0.48f, 1e-5) << "the frame is drawn at half its picture's size";
}

TEST_F(IndicatorTest, NextDoneAndDimmed) {
    auto row = holder->SetIndicators({{"atk"}, {"guard", "heal"}});
    MonsterIndicatorBehaviour* one = row[0];
    MonsterIndicatorBehaviour* two = row[1];

    // Being next enlarges the icon from 0.8 to 1.2 and the mask from 1.0 to 1.5, and Executed must
    // bring both back to their resting scale.
    one->WaitExecute();
    EXPECT_EQ(FrameName(one), "indicator_next");
    EXPECT_NEAR(one->Icon1()->GetTransform()->GetLocalScale().x, 1.2f, 1e-5);
    EXPECT_NEAR(one->Mask()->GetTransform()->GetLocalScale().x, 1.5f, 1e-5);
    one->Executed();
    EXPECT_EQ(FrameName(one), "indicator_done");
    EXPECT_NEAR(one->Icon1()->GetTransform()->GetLocalScale().x, 0.8f, 1e-5);
    EXPECT_NEAR(one->Mask()->GetTransform()->GetLocalScale().x, 1.0f, 1e-5);

    two->WaitExecute();
    EXPECT_NEAR(two->Icon2()->GetTransform()->GetLocalScale().x, 0.9f, 1e-5);
    // An entry with two icons needs two Executed calls before its frame changes to done. The
    // counter is back at 0 after the second, so the entry starts its next round from a fresh
    // count.
    two->Executed();
    EXPECT_EQ(FrameName(two), "indicator_next") << "the first of two sub-acts only counts";
    two->Executed();
    EXPECT_EQ(FrameName(two), "indicator_done");
    EXPECT_EQ(two->ExecutedCount(), 0);
    two->ResetState();
    EXPECT_EQ(FrameName(two), "indicator_format");

    // The colour is taken before Active is called, to show that only the alpha changes: 0 when
    // active, 0.58 when not, with the red part as it was.
    const Engine::Color origin = one->Mask()->GetColor();
    one->Active(true);
    EXPECT_FLOAT_EQ(one->Mask()->GetColor().a, 0);
    one->Active(false);
    EXPECT_NEAR(one->Mask()->GetColor().a, 0.58f, 1e-5);
    EXPECT_FLOAT_EQ(one->Mask()->GetColor().r, origin.r);
}

TEST_F(IndicatorTest, UnknownIconShowsTheFrameAlone) {
    // An unknown name and an empty list both still produce an entry, so the row keeps one
    // indicator for each act given to it.
    auto row = holder->SetIndicators({{"no_such_icon"}, {}});
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->Icon1()->GetSprite(), nullptr);
    EXPECT_EQ(row[1]->Icon1()->GetSprite(), nullptr);
}

// ---- aim arrows -------------------------------------------------------------------------------------------

class ArrowTest : public FieldTesting::FieldTest {};

TEST_F(ArrowTest, StartHiddenShowAtWorldAngleAndTakeLayers) {
    Engine::GameObject* avatar = Instantiate("Prefab/Avatar2");
    ASSERT_NE(avatar, nullptr);
    avatar->GetTransform()->SetLocalRotation(10);  // the angle is a world angle, whatever the parent's
    // The argument true includes inactive objects in the search, which matters because the arrows
    // start hidden.
    auto* arrow = avatar->GetComponentInChildren<ArrowBehaviour>(true);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->SolidArrow()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(arrow->DashedArrow()->GetGameObject()->ActiveSelf());
    arrow->ShowCur(45);
    arrow->ShowLast(-30);
    EXPECT_TRUE(arrow->SolidArrow()->GetGameObject()->ActiveSelf());
    // With the avatar turned by 10, an angle applied locally would read 55 here instead of 45.
    // ShowCur drives the solid arrow and ShowLast the dashed one.
    EXPECT_NEAR(arrow->SolidArrow()->GetRotation(), 45, 1e-3);
    EXPECT_NEAR(arrow->DashedArrow()->GetRotation(), -30, 1e-3);
    // The layer given is the dashed arrow's order and the solid one is drawn one above it, so the
    // current aim covers the last one where they overlap.
    arrow->SetLayer(1);
    EXPECT_EQ(arrow->SolidArrow()->Find("Arrow")->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder(), 2);
    EXPECT_EQ(arrow->DashedArrow()->Find("Arrow")->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder(), 1);
    arrow->HideCur();
    EXPECT_FALSE(arrow->SolidArrow()->GetGameObject()->ActiveSelf());
    // Hiding the current aim leaves the last one on screen; each arrow is switched separately.
    EXPECT_TRUE(arrow->DashedArrow()->GetGameObject()->ActiveSelf());
}

// ---- effect player -----------------------------------------------------------------------------------------

class FxTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        Engine::GameObject* go = Instantiate("Prefab/fx");
        ASSERT_NE(go, nullptr);
        fx = go->GetComponent<FxBehaviour>();
        ASSERT_NE(fx, nullptr);
        // Counts the end callbacks, so a test can tell an effect that ends an act from one that
        // does not.
        fx->OnAnimaEnd = [this] { ++ends; };
        world.Step();
    }
    FxBehaviour* fx = nullptr;
    int ends = 0;
};

// InitLayer gives its number to the children, except that standby_1 goes one higher so that it
// lies over standby.
TEST_F(FxTest, LayersByChildName) {
    fx->InitLayer(7);
    auto order = [&](const char* child) {
        return fx->GetGameObject()->Find(child)->GetComponent<Engine::SpriteRenderer>()->GetSortingOrder();
    };
    EXPECT_EQ(order("heal"), 7);
    EXPECT_EQ(order("standby"), 7);
    EXPECT_EQ(order("standby_1"), 8);
    EXPECT_EQ(order("hit"), 7);
    ASSERT_NE(fx->HitSpriteRenderer(), nullptr);
    EXPECT_EQ(fx->HitSpriteRenderer()->GetGameObject()->Name(), "hit");
}

TEST_F(FxTest, GuardEndsTheActAfterOneAndAHalfSecondsAndStopsOnRequest) {
    fx->PlayGuard();
    // 1.4 s and then 0.2 s bracket the 1.5 s after which guarding reports its end.
    world.Advance(1.4);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(fx->GetGameObject()->Find("guard")->ActiveSelf());
    world.Advance(0.2);
    EXPECT_EQ(ends, 1);
    fx->StopGuard();
    world.Step();
    EXPECT_FALSE(fx->GetGameObject()->Find("guard")->ActiveSelf());
    // Three more seconds would be enough for two further ends, so the count of 1 shows that
    // neither the stop nor the time after it reports again.
    world.Advance(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(FxTest, EveryHitReplaysTheHitEffect) {
    Engine::GameObject* hit = fx->GetGameObject()->Find("hit");
    // The second pass is the point of the loop: the effect must come on again after having hidden
    // itself once.
    for (int i = 0; i < 2; ++i) {
        fx->PlayHit();
        world.Step();
        EXPECT_TRUE(hit->ActiveSelf()) << "hit " << i;
        world.Advance(1);
        EXPECT_FALSE(hit->ActiveSelf()) << "hit " << i;
    }
    EXPECT_EQ(ends, 0) << "a hit does not end an act";
}

}  // namespace
