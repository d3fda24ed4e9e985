/*
 * Checks single tweens: how they move a value, loop, are controlled, and end when they finish or
 * lose their target. Each test creates objects in a headless world, starts tweens and steps the
 * clock by hand, then compares positions and counts callbacks. Nothing advances between steps, so
 * a value read straight after a call shows what that call did at once. With steps of 1/8 s most
 * expected values are plain fractions, and a derived fixture repeats the timing at 60 Hz for
 * several durations.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

/// A world on a clock of 1/8 s steps: every time a test names is a whole number of frames, exactly.
class Tweens : public ::testing::Test {
protected:
    // The step is a parameter so that the 60 Hz fixture can reuse the helpers.
    explicit Tweens(double step = 0.125) : world(Testing::HeadlessWorldOptions{step}) {}
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
    Transform* Make(const char* name = "Target", Vector3 at = {}) {
        Transform* t = W().CreateGameObject(name)->GetTransform();
        // The position is set before a test makes its tween, so it is the start value the tween
        // will read.
        t->SetLocalPosition(at);
        return t;
    }
    double Now() { return W().GetClock().Time(); }
};

TEST_F(Tweens, MovesFromWhereItIsAndLandsOnTheFrameItsDurationNames) {
    Transform* t = Make("Target", {2, 0, 0});
    int completions = 0;
    double completedAt = -1;
    Tween tween = Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        completedAt = Now();
    });
    world.Step();
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 3);  // 1/8 of the way
    world.Step(6);
    // Seven of eight steps: 2 + 8 * 7/8 = 9.
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 9);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(completions, 0);
    world.Step();
    // The end is compared exactly, while values on the way only need to be as close as floats
    // allow.
    EXPECT_EQ(t->GetLocalPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
    // The callback runs inside the frame that reaches the end and already sees that frame's time.
    EXPECT_DOUBLE_EQ(completedAt, 1.0);
    EXPECT_FALSE(tween.IsActive()) << "a finished tween is killed";
    // The extra frames show that a finished tween does not complete again.
    world.Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, EaseShapesTheWayBetweenTheEnds) {
    Transform* t = Make();
    Tween::LocalMove(t, {8, -8, 0}, 1.0f).SetEase(Ease::OutQuad);
    world.Step(4);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 6);  // OutQuad(0.5) = 0.75
    EXPECT_FLOAT_EQ(t->GetLocalPosition().y, -6);
    world.Step(4);
    EXPECT_EQ(t->GetLocalPosition(), (Vector3{8, -8, 0}));
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    Transform* t = Make();
    Tween::LocalMoveY(t, 4, 1.0f);
    world.Step(4);
    // No ease is set here, so half time gives 4 * 0.75 = 3; a linear default would give 2.
    EXPECT_FLOAT_EQ(t->GetLocalPosition().y, 3);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayRunsOut) {
    Transform* t = Make();
    Tween::LocalMoveX(t, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    // After 0.25 s the tween is still inside its delay of 0.5 s.
    world.Step(2);
    EXPECT_EQ(t->GetLocalPosition().x, 0.0f) << "nothing moves during the delay";
    t->SetLocalPosition({4, 0, 0});  // moved by someone else before the tween starts
    world.Step(4);                   // t = 0.75: half way from 4
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 7);
    // The delay comes on top of the duration, so the end is at 1.0 s.
    world.Step(2);
    EXPECT_EQ(t->GetLocalPosition().x, 10.0f);
}

TEST_F(Tweens, ATweenStartedByACompletionStartsAtThatMoment) {
    Transform* t = Make();
    std::vector<double> ends;
    Tween::LocalMoveX(t, 1, 0.5f).OnComplete([&] {
        ends.push_back(Now());
        // This tween is made while the runner is in the middle of a frame. Its time counts from
        // 0.5 s, so no frame is lost or counted twice between the two moves.
        Tween::LocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ends.push_back(Now()); });
    });
    world.Step(6);
    // At 0.75 s the second move is half way from 1 to 2.
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 1.5f);
    world.Step(10);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_DOUBLE_EQ(ends[0], 0.5);
    EXPECT_DOUBLE_EQ(ends[1], 1.0);
    EXPECT_EQ(t->GetLocalPosition().x, 2.0f);
}

TEST_F(Tweens, RectTransformsRotationAndScale) {
    GameObject* canvas = W().CreateGameObject("Canvas", nullptr, true);
    RectTransform* rect = W().CreateGameObject("Toast", canvas->GetTransform(), true)->GetRectTransform();
    rect->SetAnchoredPosition({5, 0});
    Transform* panel = Make("Panel");
    Tween::AnchorPosY(rect, 80, 0.25f).SetEase(Ease::Linear);
    // Both tweens drive the same anchored position. The delay keeps this one from starting until
    // the first has ended at 0.25 s.
    Tween::AnchorPos(rect, {0, 0}, 0.25f).SetDelay(0.5f);
    Tween::LocalRotate(panel, -45, 0.5f).SetEase(Ease::OutSine);
    Tween::Scale(panel, 1.5f, 0.5f).SetEase(Ease::Linear);
    world.Step();
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{5, 40})) << "one axis only";
    // A quarter of the time is gone, and OutSine is the sine of that share of 90 degrees, so pi /
    // 8.
    EXPECT_NEAR(panel->GetLocalRotation(), -45 * std::sin(3.14159265 / 8), 1e-4);
    world.Step();
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{5, 80}));
    EXPECT_FLOAT_EQ(panel->GetLocalScale().y, 1.25f);
    world.Step(4);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(panel->GetLocalRotation(), -45.0f);
    // One number scales all three axes.
    EXPECT_EQ(panel->GetLocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
}

TEST_F(Tweens, WorldMoveUnderAMovedParent) {
    Transform* parent = Make("Parent", {10, 0, 0});
    Transform* child = W().CreateGameObject("Child", parent)->GetTransform();
    Tween::Move(parent, {10, 1, 0}, 0.25f);
    // The parent rises by 1 in the same time, so the child's local y has to end at 2 for its world
    // y to reach 3.
    Tween::MoveY(child, 3, 0.25f);
    world.Step(2);
    // The child stays at the parent's x, since MoveY drives one axis only.
    EXPECT_NEAR(child->GetPosition().x, 10, 1e-5);
    EXPECT_NEAR(child->GetPosition().y, 3, 1e-5) << "moved in world space, whatever the parent did";
}

TEST_F(Tweens, FromJumpsToTheGivenValueAndComesBack) {
    Transform* t = Make();
    t->SetLocalScale({1, 1, 1});
    // From swaps the ends: the given 1.4 becomes the start, and the present scale of 1 becomes the
    // end.
    Tween::Scale(t, 1.4f, 0.5f).From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.4f) << "set at once, before any frame";
    world.Step(2);
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.2f);
    world.Step(2);
    EXPECT_EQ(t->GetLocalScale().x, 1.0f);
}

TEST_F(Tweens, RelativeEndIsAnOffsetFromTheStart) {
    Transform* t = Make("Target", {3, 0, 0});
    Tween::LocalMoveX(t, 2, 0.25f).SetRelative();
    world.Step(2);
    // The 2 is added to the start at 3; taken as an absolute end, it would have moved the object
    // back.
    EXPECT_EQ(t->GetLocalPosition().x, 5.0f);
}

TEST_F(Tweens, AnyFloatThroughAGetterAndASetter) {
    Transform* owner = Make("Title");
    float spacing = 4;
    // The owner takes no part in the movement. It ties the tween to an object's life, as
    // DiesWithItsTarget shows.
    Tween::To(owner, [&] { return spacing; }, [&](float v) { spacing = v; }, 40.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(4);
    EXPECT_FLOAT_EQ(spacing, 22);
    world.Step(4);
    EXPECT_EQ(spacing, 40.0f);
}

// ---- loops -----------------------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> xEveryQuarter;  // x after each 0.25 s for 1.5 s; one loop is 0.5 s from 0 to 2
};
// Shows the case by its name in gtest's messages instead of as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// Tweens already derives from the gtest base class, so only the parameter interface is added here.
class TweenLoops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PositionOverTime) {
    const LoopCase& c = GetParam();
    Transform* t = Make();
    int steps = 0, completions = 0;
    Tween::LocalMoveX(t, 2, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    for (size_t i = 0; i < c.xEveryQuarter.size(); ++i) {
        world.Step(2);
        EXPECT_FLOAT_EQ(t->GetLocalPosition().x, c.xEveryQuarter[i]) << c.name << " at " << (i + 1) * 0.25 << " s";
    }
    // The 1.5 s sampled hold three loops of 0.5 s. An endless tween reports all three, while one
    // with two loops stops at two.
    EXPECT_EQ(steps, c.loops < 0 ? 3 : std::min(c.loops, 3)) << c.name;
    // An endless tween never completes, so the callback is expected only for the cases with two
    // loops.
    EXPECT_EQ(completions, c.loops == 2 ? 1 : 0) << c.name;
}

// With Restart, the end of a loop is already the start of the next, so x reads 0 at 0.5 s and not
// 2. Only the end of the last loop leaves x at 2.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoops, ::testing::Values(
    LoopCase{"restart x2", 2, LoopType::Restart, {1, 0, 1, 2, 2, 2}},
    LoopCase{"yoyo x2", 2, LoopType::Yoyo, {1, 2, 1, 0, 0, 0}},
    LoopCase{"restart forever", -1, LoopType::Restart, {1, 0, 1, 0, 1, 0}},
    LoopCase{"yoyo forever", -1, LoopType::Yoyo, {1, 2, 1, 0, 1, 2}}),
    [](const ::testing::TestParamInfo<LoopCase>& param) {
        // gtest allows only letters, digits and underscores in these names, so the spaces have to
        // go.
        std::string n = param.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(Tweens, ABigStepCountsEveryLoopItJumpsOver) {
    Transform* t = Make();
    int steps = 0, completions = 0;
    // Five loops take 0.625 s, so all of them fit in the one frame of 2 s below.
    Tween::LocalMoveX(t, 1, 0.125f).SetLoops(5).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
    W().GetClock().SetTimeScale(16);  // one frame covers 2 s
    world.Step();
    // The last loop counts as a step too, besides the completion.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->GetLocalPosition().x, 1.0f);
}

// ---- control ---------------------------------------------------------------------------------------------

TEST_F(Tweens, PausedTimeDoesNotCount) {
    Transform* t = Make();
    Tween tween = Tween::LocalMoveX(t, 4, 1.0f).SetEase(Ease::Linear);
    world.Step(2);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // This pause is as long as the whole tween, so if the time counted, x would be at 4.
    world.Step(8);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 1);
    tween.Play();
    // Two frames ran before the pause, so six more make up the full second.
    world.Step(6);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 4);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, KillStopsWhereItIsWithoutCompleting) {
    Transform* t = Make();
    int completions = 0;
    Tween tween = Tween::LocalMoveX(t, 4, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.Step(2);
    tween.Kill();
    world.Step(10);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    tween.Play();
    tween.Complete();
    EXPECT_EQ(completions, 0) << "a killed tween ignores every call";
}

TEST_F(Tweens, CompleteJumpsToTheEndOnce) {
    Transform* t = Make();
    int completions = 0;
    Tween tween = Tween::LocalMoveX(t, 4, 1.0f).OnComplete([&] { ++completions; });
    tween.Complete();  // before it ever ran: the start is read, then the end set
    EXPECT_EQ(t->GetLocalPosition().x, 4.0f);
    EXPECT_EQ(completions, 1);
    // The first call also killed the tween, so this one finds nothing left to complete.
    tween.Complete();
    world.Step(10);
    EXPECT_EQ(completions, 1);

    Tween other = Tween::LocalMoveY(t, 2, 1.0f).OnComplete([&] { ++completions; });
    world.Step();
    // With true, the kill first jumps to the end value and runs the completion callback.
    other.Kill(true);
    EXPECT_EQ(t->GetLocalPosition().y, 2.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, CompleteHasNoEffectOnAnEndlessLoop) {
    Transform* t = Make();
    Tween tween = Tween::LocalMoveX(t, 4, 1.0f).SetLoops(-1);
    world.Step(2);
    tween.Complete();
    // An endless loop has no end to jump to, so the call changes nothing and the tween plays on.
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(Tweens, CompletingFromItsOwnUpdateFinishesAfterTheCallback) {
    Transform* t = Make();
    int completions = 0;
    // The callback captures this variable, so it has to exist before the tween is built and
    // assigned to it.
    Tween tween;
    tween = Tween::LocalMoveX(t, 4, 1.0f).OnUpdate([&] { tween.Complete(); }).OnComplete([&] { ++completions; });
    world.Step();
    EXPECT_EQ(t->GetLocalPosition().x, 4.0f);
    // The call arrives while the tween is being updated, yet the completion must run once, not
    // once for the call and once for the update.
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KeptTweenCanBeRestartedAndRewound) {
    Transform* t = Make();
    int completions = 0;
    // Turning off the automatic kill keeps the finished tween active, which Restart and Rewind
    // need.
    Tween tween = Tween::LocalMoveX(t, 4, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completions;
    });
    world.Step(4);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    tween.Restart();
    // Restart puts the start value back at once, without waiting for a frame.
    EXPECT_EQ(t->GetLocalPosition().x, 0.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 2);
    world.Step(2);
    // One completion from the first run and one from the restarted run.
    EXPECT_EQ(completions, 2);
    // Rewind also stops the tween, unlike Restart, so the frames that follow do not move it.
    tween.Rewind();
    world.Step(4);
    EXPECT_EQ(t->GetLocalPosition().x, 0.0f) << "rewound and paused at the start";
}

TEST_F(Tweens, KillAllByTarget) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Tween::LocalMoveX(a, 4, 1.0f);
    Tween::Scale(a, 2.0f, 1.0f);
    Tween::LocalMoveX(b, 4, 1.0f).SetEase(Ease::Linear);
    // The count covers the tweens of both targets, so none may be left over from anywhere else.
    EXPECT_EQ(Tween::ActiveCount(), 3);
    // The result is the number of tweens killed, here the move and the scale of A.
    EXPECT_EQ(Tween::KillAll(a), 2);
    world.Step(4);
    EXPECT_EQ(a->GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b->GetLocalPosition().x, 2);
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(Tweens, ScaledAndUnscaledClocks) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Tween::LocalMoveX(a, 4, 1.0f).SetEase(Ease::Linear);
    // An unscaled tween goes by the frame's real length, so it moves on while a time scale of 0
    // holds back the other one.
    Tween::LocalMoveX(b, 4, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    W().GetClock().SetTimeScale(0);
    world.Step(4);
    EXPECT_EQ(a->GetLocalPosition().x, 0.0f) << "the game's time is stopped";
    EXPECT_FLOAT_EQ(b->GetLocalPosition().x, 2);
}

// ---- lifetime --------------------------------------------------------------------------------------------

TEST_F(Tweens, DiesWithItsTarget) {
    Transform* t = Make();
    Transform* other = Make("Other");
    int completions = 0;
    float value = 0;
    Tween move = Tween::LocalMoveX(t, 4, 0.5f).OnComplete([&] { ++completions; });
    // This tween changes a local variable and not the object, yet it must die with its owner all
    // the same.
    Tween linked = Tween::To(t, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    Tween survivor = Tween::LocalMoveX(other, 4, 0.5f);
    world.Step();
    // Destroying takes effect at the end of a frame, so the object is still there on the next
    // line.
    W().Destroy(t->GetGameObject());
    EXPECT_TRUE(move.IsActive()) << "a destroyed object still answers until the frame ends";
    world.Step();  // the object goes at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    const float frozen = value;
    world.Step(6);  // the setters must never run again (the sanitizer build would see the freed transform)
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(other->GetLocalPosition().x, 4.0f);
    // The handle outlives its tween, and calls on it do nothing.
    move.Complete();
    EXPECT_EQ(completions, 0);
}

// The runner must let go of a tween whose target is gone even when nothing plays it: screens leave paused and
// finished-but-kept tweens behind when they close, and a long run would carry every one of them. Each tween
// holds a token in its callback; once the runner drops the tween, only the test holds the token.
TEST_F(Tweens, APausedOrKeptTweenIsLetGoWhenItsTargetDies) {
    struct Case {
        const char* what;
        // Builds a tween in the state named above, holding the given callback. The common base
        // type lets one list hold both tweens and sequences.
        std::function<TweenBase(Transform*, std::function<void()>)> make;
    };
    const std::vector<Case> cases{
        {"paused", [](Transform* t, std::function<void()> f) -> TweenBase {
             // The callback of a paused tween never runs here; it only serves to hold the token.
             Tween tween = Tween::LocalMoveX(t, 4, 1.0f).OnComplete(std::move(f));
             tween.Pause();
             return tween;
         }},
        {"finished and kept", [](Transform* t, std::function<void()> f) -> TweenBase {
             // The tween finishes in the first frame and is then kept. It may have called back by
             // then, so the test compares counts and does not expect zero.
             return Tween::LocalMoveX(t, 4, 0.125f).SetAutoKill(false).OnUpdate(std::move(f));
         }},
        {"a paused sequence", [](Transform* t, std::function<void()> f) -> TweenBase {
             Sequence seq = Sequence::Create().Append(Tween::LocalMoveX(t, 4, 1.0f)).AppendCallback(std::move(f));
             seq.Pause();
             return seq;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform* t = Make();
        auto token = std::make_shared<int>(0);
        // The returned handle is dropped at once, and so is the temporary callback. Any other
        // holder of the token has to be the runner.
        c.make(t, [token] { ++*token; });
        world.Step(2);
        ASSERT_GT(token.use_count(), 1) << "the runner keeps the tween while its target lives";
        // Read before the target is destroyed, so that calls made during its life are not held
        // against the tween.
        const int calls = *token;
        W().Destroy(t->GetGameObject());
        // The object goes at the end of the first of these frames, which leaves the runner the
        // second one to drop the tween.
        world.Step(2);
        EXPECT_EQ(token.use_count(), 1) << "the tween stayed in the runner after its target went";
        EXPECT_EQ(*token, calls) << "no callback once the target is gone";
    }
}

TEST_F(Tweens, DiesWithALinkedObject) {
    Transform* t = Make();
    Transform* view = Make("View");
    // The tween's own target stays alive in this test, so only the link can end it.
    Tween tween = Tween::LocalMoveX(t, 4, 1.0f).SetLink(view->GetGameObject());
    world.Step();
    W().Destroy(view->GetGameObject());
    world.Step();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, MissingTargetGivesADeadTween) {
    // The chained calls must work on a dead tween too, since callers chain without looking at the
    // result. The completion would fail the test if it ever ran.
    Tween tween = Tween::LocalMoveX(nullptr, 1, 1.0f).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    EXPECT_TRUE(world.Log().Contains("Tween on a missing target: nothing will move"));
    EXPECT_FALSE(tween.IsActive());
    world.Step(10);
    // A handle that never had a tween must take calls as quietly as a dead one.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(Tweens, AFailingCallbackIsLoggedAndTheOthersRunOn) {
    Transform* t = Make();
    bool secondRan = false;
    // Both tweens complete in the same frame, the throwing one made first, so the exception has to
    // be caught for each callback and not for the whole frame.
    Tween::LocalMoveX(t, 1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    Tween::LocalMoveY(t, 1, 0.25f).OnComplete([&] { secondRan = true; });
    world.Step(2);
    EXPECT_TRUE(world.Log().Contains("Tween completion callback failed: boom"));
    EXPECT_TRUE(secondRan);
}

// ---- shake -----------------------------------------------------------------------------------------------

TEST_F(Tweens, ShakeSwingsBackAndForthShrinkingAndEndsWhereItStarted) {
    Transform* camera = Make("Main Camera", {1, 2, -10});
    // 4 swings and the way back: five legs of 0.25 s; each frame of 1/8 s is half a leg.
    Tween::ShakePosition(camera, 1.25f, 2.0f, 4, 0, true);
    std::vector<Vector2> peaks;
    for (int leg = 0; leg < 4; ++leg) {
        // Two frames are one leg, so each sample falls on the far point of a swing.
        world.Step(2);
        const Vector3 p = camera->GetLocalPosition();
        EXPECT_EQ(p.z, -10.0f);
        // The offset is taken from the starting point at 1, 2.
        peaks.push_back({p.x - 1, p.y - 2});
    }
    // The strength shrinks evenly over the four swings: 2 * 4/4, 2 * 3/4, 2 * 2/4 and 2 * 1/4.
    const float expected[] = {2, 1.5f, 1, 0.5f};
    // Only the length is compared, so the test holds for any direction of the first swing.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(peaks[i].Magnitude(), expected[i], 1e-4) << "swing " << i;
    for (int i = 1; i < 4; ++i) {
        // Randomness 0: every swing turns straight back along the same line.
        const float cosine = Vector2::Dot(peaks[i], peaks[i - 1]) / (peaks[i].Magnitude() * peaks[i - 1].Magnitude());
        // A cosine of -1 between neighbouring swings means they point in opposite directions.
        EXPECT_NEAR(cosine, -1, 1e-4) << "swing " << i;
    }
    // The fifth leg leads back, and the starting position has to return exactly.
    world.Step(2);
    EXPECT_EQ(camera->GetLocalPosition(), (Vector3{1, 2, -10}));
}

TEST_F(Tweens, ShakeStaysWithinItsStrength) {
    Transform* camera = Make("Main Camera");
    Tween::ShakePosition(camera, 1.0f, 0.5f, 10, 90, false);
    float furthest = 0;
    for (int i = 0; i < 8; ++i) {
        world.Step();
        // The distance is measured in x and y only, as the conversion drops z.
        furthest = std::max(furthest, Vector2(camera->GetLocalPosition()).Magnitude());
    }
    EXPECT_LE(furthest, 0.5f + 1e-5f);
    // A shake that never moved would also stay within its strength, so some movement is required.
    EXPECT_GT(furthest, 0.0f);
    EXPECT_EQ(camera->GetLocalPosition(), (Vector3{0, 0, 0}));
}

/// The fixed step of the game's headless runs: durations land on whole frames despite rounding.
class TweensAtSixtyHertz : public Tweens, public ::testing::WithParamInterface<float> {
protected:
    TweensAtSixtyHertz() : Tweens(1.0 / 60.0) {}
};

TEST_P(TweensAtSixtyHertz, CompletesOnTheFrameItsDurationNames) {
    const float duration = GetParam();
    Transform* t = Make();
    uint64_t completedFrame = 0;
    // Frames are counted from here, so the test does not depend on the clock starting at zero.
    const uint64_t startFrame = W().GetClock().FrameCount();
    Tween::LocalMoveX(t, 1, duration).OnComplete([&] { completedFrame = W().GetClock().FrameCount(); });
    // The cast cuts off fractions and could come out a frame short. The five extra frames cover
    // that and would let a late completion show itself.
    world.Step(static_cast<int>(duration * 60) + 5);
    // Rounding to the nearest frame is needed because a product such as 5.3f * 60 need not be
    // exactly 318.
    EXPECT_EQ(completedFrame - startFrame, static_cast<uint64_t>(std::lround(duration * 60)));
}

INSTANTIATE_TEST_SUITE_P(Durations, TweensAtSixtyHertz, ::testing::Values(0.1f, 0.2f, 0.3f, 1.2f, 3.0f, 5.3f));

}  // namespace
