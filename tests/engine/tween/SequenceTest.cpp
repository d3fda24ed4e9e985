/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them. Most
 * tests build a chain, step a headless clock and compare the times at which callbacks fired, or
 * sample the values in between. The other tests cover loops, nesting, pausing, dead targets,
 * killing from inside a callback and parts that come too late. The default step of 1/16 s is exact
 * in binary, so times are compared for equality; a second fixture repeats a long chain at 60 Hz,
 * where they are rounded.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class Sequences : public ::testing::Test {
protected:
    // The step is a parameter so that a derived fixture can run the same helpers on another clock.
    explicit Sequences(double step = 1.0 / 16) : world(Testing::HeadlessWorldOptions{step}) {}
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
    Transform* Make(const char* name = "Target") { return W().CreateGameObject(name)->GetTransform(); }
    double Now() { return W().GetClock().Time(); }
    /// Records the clock time of each named moment.
    std::function<void()> Mark(const std::string& name) {
        // The times are appended, so a callback that fires twice leaves two entries and fails the
        // comparison. The name is captured by value because the callback outlives this call.
        return [this, name] { marks[name].push_back(Now()); };
    }
    std::map<std::string, std::vector<double>> marks;
};

TEST_F(Sequences, PartsRunWhereAppendJoinInsertAndIntervalsPutThem) {
    Transform* t = Make();
    Sequence seq = Sequence::Create();
    // Append starts at the current end, Join starts together with the part appended before it, and
    // Insert takes a time from the start of the sequence. The inserted turn ends at 0.75, before
    // the end at 1.0, so it does not lengthen the timeline.
    seq.Append(Tween::LocalMoveX(t, 1, 0.5f).OnComplete(Mark("a")))       // 0    .. 0.5
        .Join(Tween::Scale(t, 2.0f, 0.25f).OnComplete(Mark("b")))         // 0    .. 0.25
        .Append(Tween::LocalMoveY(t, 1, 0.5f).OnComplete(Mark("c")))      // 0.5  .. 1.0
        .Insert(0.25f, Tween::LocalRotate(t, 90, 0.5f).OnComplete(Mark("d")))  // 0.25 .. 0.75
        .AppendInterval(0.25f)
        .AppendCallback(Mark("callback"))                                  // 1.25
        .InsertCallback(0.125f, Mark("early"))
        .OnComplete(Mark("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    // Forty steps are 2.5 s, twice the length, so anything firing late or again would be caught.
    world.Step(40);
    const std::map<std::string, std::vector<double>> expected{
        {"a", {0.5}}, {"b", {0.25}}, {"c", {1.0}}, {"d", {0.75}},
        {"callback", {1.25}}, {"early", {0.125}}, {"sequence", {1.25}}};
    EXPECT_EQ(marks, expected);
}

TEST_F(Sequences, PrependMovesEverythingBack) {
    Transform* t = Make();
    // The first move goes in front of the second, then the interval in front of both: a wait to
    // 0.25, the first move to 0.5 and the second to 0.75.
    Sequence::Create()
        .Append(Tween::LocalMoveX(t, 1, 0.25f).OnComplete(Mark("second")))
        .Prepend(Tween::LocalMoveY(t, 1, 0.25f).OnComplete(Mark("first")))
        .PrependInterval(0.25f);
    world.Step(20);
    const std::map<std::string, std::vector<double>> expected{{"first", {0.5}}, {"second", {0.75}}};
    EXPECT_EQ(marks, expected);
}

TEST_F(Sequences, EachMoveStartsWhereThePreviousEnded) {
    // A short vertical shake: up, back, down, back, 0.1 s each.
    Transform* t = Make();
    t->SetLocalPosition({0, 5, 0});
    Sequences::world.Step();
    const float y = t->GetLocalPosition().y;
    // The end values are fixed while the chain is built, but each move reads its start when its
    // turn comes. Had all starts been read here, the second move would run from y to y and never
    // come down from the peak.
    Sequence::Create()
        .Append(Tween::LocalMoveY(t, y + 0.3f, 0.125f))
        .Append(Tween::LocalMoveY(t, y, 0.125f))
        .Append(Tween::LocalMoveY(t, y - 0.3f, 0.125f))
        .Append(Tween::LocalMoveY(t, y, 0.125f));
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        // Two steps are one whole move, so each sample is taken right at the end of a move.
        world.Step(2);
        ys.push_back(t->GetLocalPosition().y);
    }
    EXPECT_EQ(ys, (std::vector<float>{y + 0.3f, y, y - 0.3f, y}));
}

TEST_F(Sequences, OneHugeStepFiresEverythingOnceAndInOrder) {
    Transform* t = Make();
    std::vector<std::string> order;
    // The name is copied into the callback, while the list is shared by all of them.
    auto note = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
    Sequence::Create()
        .AppendCallback(note("start"))
        .Append(Tween::LocalMoveX(t, 3, 0.25f).OnComplete(note("x")))
        .AppendCallback(note("middle"))
        .Append(Tween::LocalMoveY(t, 4, 0.25f).OnComplete(note("y")))
        .AppendCallback(note("end"))
        .OnComplete(note("sequence"));
    W().GetClock().SetTimeScale(64);  // one frame covers 4 s
    world.Step();
    // The second frame shows that nothing fires again after the end.
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "x", "middle", "y", "end", "sequence"}));
    EXPECT_EQ(t->GetLocalPosition(), (Vector3{3, 4, 0}));
}

TEST_F(Sequences, RestartLoopsReplayFromTheStartValues) {
    // Fade to 0.4 and back to 1 over 1.2 s each, forever (the reforge box highlight).
    Transform* owner = Make("Box");
    float alpha = 1;
    auto get = [&] { return alpha; };
    auto set = [&](float v) { alpha = v; };
    int loops = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tween::To(owner, get, set, 0.4f, 1.25f).SetEase(Ease::Linear))
                       .Append(Tween::To(owner, get, set, 1.0f, 1.25f).SetEase(Ease::Linear))
                       .SetLoops(-1)
                       .OnStepComplete([&] { ++loops; });
    // Each fade lasts 1.25 s, which is exactly 20 frames.
    world.Advance(1.25);
    EXPECT_FLOAT_EQ(alpha, 0.4f);
    world.Advance(1.25);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    world.Advance(0.625);
    // Half way through the first fade of the new loop: 1 - 0.6 / 2 = 0.7.
    EXPECT_FLOAT_EQ(alpha, 0.7f) << "the second loop fades from 1 again";
    world.Advance(2.5 * 3);
    // 10.625 s have now run, which is four whole loops of 2.5 s and half a fade of the fifth.
    EXPECT_EQ(loops, 4);
    seq.Pause();
    const float held = alpha;
    world.Advance(1);
    EXPECT_EQ(alpha, held) << "paused where it is";
    seq.Play();
    world.Advance(0.625);
    // The pause fell in the middle of a fade, so the remaining 0.625 s finish it at 0.4. Had the
    // paused second counted, the value would be on its way up again.
    EXPECT_FLOAT_EQ(alpha, 0.4f);
}

TEST_F(Sequences, CallbacksFireOncePerLoopIncludingTheOneAtTheStart) {
    Transform* t = Make();
    Sequence::Create()
        .AppendCallback(Mark("start"))
        .Append(Tween::LocalMoveX(t, 1, 0.25f))
        .AppendCallback(Mark("end"))
        .SetLoops(3)
        .OnComplete(Mark("done"));
    world.Step(30);
    // Made between frames, its time 0 is reached by the first frame after (1/16 s); later loops start on the dot.
    EXPECT_EQ(marks["start"], (std::vector<double>{0.0625, 0.25, 0.5}));
    // The end of one loop and the start of the next fall on the same moment, and both callbacks
    // fire there.
    EXPECT_EQ(marks["end"], (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(marks["done"], (std::vector<double>{0.75}));
}

TEST_F(Sequences, YoyoRunsTheTimelineBackAndEndsAtTheStart) {
    Transform* t = Make();
    Sequence::Create()
        .Append(Tween::LocalMoveX(t, 2, 0.25f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveY(t, 2, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // One sample is half a move. The way back undoes the moves in reverse order, y before x, and
    // the second loop ends at the starting point.
    std::vector<Vector3> path;
    for (int i = 0; i < 8; ++i) {
        world.Step(2);
        path.push_back(t->GetLocalPosition());
    }
    const std::vector<Vector3> expected{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0},
                                        {2, 1, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(path, expected);
}

TEST_F(Sequences, NestedSequenceRunsInsideItsParent) {
    Transform* t = Make();
    Sequence inner = Sequence::Create()
                         .Append(Tween::LocalMoveX(t, 1, 0.25f))
                         .AppendCallback(Mark("inner"));
    Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(Mark("outer"));
    world.Step(20);
    // The inner sequence starts at 0.5 and its callback sits at its own 0.25. Its length also
    // moves the parent's end, so the outer callback falls on the same 0.75.
    EXPECT_EQ(marks["inner"], (std::vector<double>{0.75}));
    EXPECT_EQ(marks["outer"], (std::vector<double>{0.75}));
    EXPECT_EQ(t->GetLocalPosition().x, 1.0f);
}

TEST_F(Sequences, PartsIgnoreControlCallsAndSequencesRefuseLatecomers) {
    Transform* t = Make();
    Tween part = Tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Sequence seq = Sequence::Create().Append(part);
    // Once a tween belongs to a sequence, its own handle can no longer pause or kill it.
    part.Pause();
    part.Kill();
    world.Step(4);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 0.5f) << "the sequence drives its parts";
    EXPECT_TRUE(part.IsPlaying());

    // This is refused because the sequence has already run for four frames; the refusal is logged
    // and not thrown.
    seq.Append(Tween::LocalMoveY(t, 1, 0.5f));
    EXPECT_TRUE(world.Log().Contains("A sequence takes no more parts once it has started"));
    // This tween runs on its own for a frame, which is what makes it too late to join.
    Tween running = Tween::Scale(t, 2.0f, 1.0f);
    world.Step();
    Sequence::Create().Append(running);
    EXPECT_TRUE(world.Log().Contains("A tween that has started running cannot join a sequence"));
    // The part still belongs to the first sequence, and that one is still playing.
    Sequence::Create().Append(part);
    EXPECT_TRUE(world.Log().Contains("A tween can be part of one sequence only"));
}

TEST_F(Sequences, AFromPartShowsItsStartAtOnce) {
    // A damage number: pops from 1.4 down to 1 while it fades in.
    Transform* t = Make("Damage");
    float alpha = 0;
    Sequence::Create()
        .Append(Tween::Scale(t, 1.4f, 0.25f).From().SetEase(Ease::Linear))
        .Join(Tween::To(t, [&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.125f));
    // No frame has run yet. The start value is set while the chain is built, so the number is
    // never drawn at its normal size first.
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.4f);
    world.Step(2);
    // Half way from 1.4 back to 1, at the moment when the shorter fade is already done.
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.2f);
    EXPECT_EQ(alpha, 1.0f);
    world.Step(2);
    EXPECT_EQ(t->GetLocalScale().x, 1.0f);
}

TEST_F(Sequences, DiesWhenAPartsTargetDies) {
    Transform* t = Make();
    Transform* other = Make("Other");
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMoveX(other, 1, 0.25f))
                       .Append(Tween::LocalMoveX(t, 1, 0.5f))
                       .AppendCallback(Mark("after"))
                       .OnComplete(Mark("done"));
    // At 0.375 s the first move is over and the second is under way, so its target dies in the
    // middle of it.
    world.Step(6);
    W().Destroy(t->GetGameObject());
    world.Step(20);
    // One dead target ends the whole sequence, even though the object moved by the first part is
    // still alive.
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(marks.empty());
}

TEST_F(Sequences, KillingASequenceFromItsOwnCallbackStopsTheRest) {
    Transform* t = Make();
    // The handle is declared on its own line so that the callback can capture it. By the time a
    // frame runs the callback, the handle has been assigned.
    Sequence seq;
    seq = Sequence::Create()
              .AppendCallback([&] { seq.Kill(); })
              .AppendCallback(Mark("never"))
              .Append(Tween::LocalMoveX(t, 1, 0.25f));
    world.Step(10);
    // Both callbacks sit at time 0, so the kill has to take effect within the same frame.
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(t->GetLocalPosition().x, 0.0f);
}

/// The title animation of the start-up scene at the game's 60 Hz step.
class SequencesAtSixtyHertz : public Sequences {
protected:
    // Unlike 1/16, a step of 1/60 s has no exact binary form, so rounding adds up over the
    // hundreds of frames of this chain.
    SequencesAtSixtyHertz() : Sequences(1.0 / 60) {}
};

TEST_F(SequencesAtSixtyHertz, JoinedPartsAfterAnIntervalFinishTogether) {
    Transform* group = Make("Title");
    float opacity = 0, spacing = 10;
    uint64_t doneFrame = 0;
    // All three parts start at 0.3 s but end at 4.3, 4.8 and 5.3 s. The sequence completes with
    // the longest of them, on frame 5.3 * 60 = 318.
    Sequence::Create()
        .AppendInterval(0.3f)
        .Append(Tween::To(group, [&] { return opacity; }, [&](float v) { opacity = v; }, 1.0f, 4.0f)
                    .SetEase(Ease::OutQuart))
        .Join(Tween::Scale(group, 1.05f, 4.5f).SetEase(Ease::OutQuart))
        .Join(Tween::To(group, [&] { return spacing; }, [&](float v) { spacing = v; }, 40.0f, 5.0f))
        .OnComplete([&] { doneFrame = W().GetClock().FrameCount(); });
    world.Step(400);
    EXPECT_EQ(doneFrame, 318u);  // 5.3 s
    // The shorter parts must hold their exact end values while the longest one is still running.
    EXPECT_EQ(opacity, 1.0f);
    EXPECT_EQ(spacing, 40.0f);
    EXPECT_EQ(group->GetLocalScale().x, 1.05f);
}

}  // namespace
