/*
 * Plays small animator controllers in a headless world and checks which state the animator is in
 * and the clock time at which clip callbacks arrive. Frames are stepped by hand: a test sets
 * parameters or calls Play, steps a counted number of frames, then compares what the receiver
 * recorded with times worked out from the clip lengths. Reactions run inside the callbacks, so a
 * test can change state, swap the controller or destroy the object while the animator is still
 * handling its frame. Listeners are bound and reactions set before the frame that is to call them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

/// Stands in for the game's actors: records when each clip callback arrives, and may react to one.
class Receiver : public Component {
public:
    // Clock times of the calls under each callback name, in order of arrival, so a test can check
    // the count as well as the moment.
    std::map<std::string, std::vector<double>> calls;
    // Looked up when a call arrives, so a test may set a reaction after Listen; a name without one
    // is just recorded.
    std::map<std::string, std::function<void()>> reactions;

    // The name is captured by copy because the bound handler outlives this call. The time is noted
    // before the reaction runs, so the count already includes a call whose reaction changes the
    // state or destroys the object.
    void Listen(const std::string& name) {
        BindMessage(name, [this, name] {
            calls[name].push_back(GetGameObject()->GetWorld().GetClock().Time());
            if (auto it = reactions.find(name); it != reactions.end()) it->second();
        });
    }
    // Uses find rather than operator[], which would add an empty entry and could not be used in a
    // const method.
    int Count(const std::string& name) const {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : static_cast<int>(it->second.size());
    }
};

class Animators : public ::testing::Test {
protected:
    // The default step of 1/16 s is exact in binary, so sums of steps carry no rounding and frame
    // counts turn into exact times: a 0.5 s clip is 8 frames. AnimatorSteps passes other steps
    // here.
    explicit Animators(double step = 1.0 / 16)
        : world(Testing::HeadlessWorldOptions{step, Testing::FixturesDir() + "/anim"}) {}

    World& W() { return world.World(); }
    double Now() { return W().GetClock().Time(); }

    /// An actor with the monster controller and a receiver for its callbacks.
    struct Actor {
        // Plain pointers, valid while the object lives. A test that destroys the actor has to
        // watch it through a Ref instead.
        GameObject* object;
        Animator* animator;
        Receiver* receiver;
        SpriteRenderer* sprite;
    };
    // Braced initialization runs left to right, so the components are added in the order of
    // Actor's members. The listeners are bound before the controller is set, so no clip event can
    // come before its receiver. In this controller "State" 10 leads to monster_hurt, 11 from there
    // to idle, and 12 to monster_die.
    Actor MakeMonster(const char* name = "Slime") {
        GameObject* go = W().CreateGameObject(name);
        Actor a{go, go->AddComponent<Animator>(), go->AddComponent<Receiver>(), go->AddComponent<SpriteRenderer>()};
        for (const char* callback : {"OnHurtEnd", "OnDieEnd", "OnAttackEnd", "OnStep", "OnLoopEnd"})
            a.receiver->Listen(callback);
        a.animator->SetController("Animation/Monster");
        return a;
    }

    Testing::HeadlessWorld world;
};

// ---- transitions and event timing ------------------------------------------------------------------------

TEST_F(Animators, ParameterEntersAStateAndItsEndCallbackHandsBack) {
    Actor m = MakeMonster();
    // The monster's own rule: at the end of the hurt animation, "State" = 11, which leads back to idle.
    m.receiver->reactions["OnHurtEnd"] = [&] { m.animator->SetInteger("State", 11); };
    world.Step();
    EXPECT_TRUE(m.animator->IsInState("idle"));

    world.Step(3);
    m.animator->SetInteger("State", 10);
    world.Step();  // the transition is taken, and the hurt starts, in this frame
    // Read after the step, this is the time of the frame that entered the state at clip time 0.
    // The 0.5 s clip therefore ends 8 frames later, well within the 20 stepped below.
    const double enteredAt = Now();
    EXPECT_TRUE(m.animator->IsInState("monster_hurt"));
    world.Step(20);
    ASSERT_EQ(m.receiver->Count("OnHurtEnd"), 1);
    EXPECT_DOUBLE_EQ(m.receiver->calls["OnHurtEnd"][0], enteredAt + 0.5);
    EXPECT_TRUE(m.animator->IsInState("idle"));
}

TEST_F(Animators, AnyStateDoesNotRestartTheStateItLeadsTo) {
    Actor m = MakeMonster();
    m.animator->SetInteger("State", 10);  // and it stays 10: nobody reacts to the end
    // 40 frames are 2.5 s, five lengths of the 0.5 s clip, and the any-state condition holds all
    // that time. A restart would show up as further end callbacks or, if it came in every frame,
    // as none.
    world.Step(40);
    EXPECT_EQ(m.receiver->Count("OnHurtEnd"), 1) << "the hurt clip must play once, not restart every frame";
    EXPECT_TRUE(m.animator->IsInState("monster_hurt"));
}

TEST_F(Animators, PlayRestartsAStateFromItsStart) {
    Actor m = MakeMonster();
    m.animator->SetInteger("State", 10);
    world.Step(6);
    // The hurt was entered in the first of the 6 frames, so it stands at 5/16 s. Left alone it
    // would end 0.1875 s from here; the restart moves the end to a full 0.5 s from here.
    const double restartAt = Now();
    ASSERT_TRUE(m.animator->GetCurrentAnimatorStateInfo(0).IsName("monster_hurt"));
    m.animator->Play("monster_hurt", 0, 0);
    // No frame has run since Play, so the clip time is reset by the call itself.
    EXPECT_EQ(m.animator->GetCurrentAnimatorStateInfo(0).time, 0.0f);
    world.Step(20);
    ASSERT_EQ(m.receiver->Count("OnHurtEnd"), 1) << "a second hit during the hurt gives one end";
    EXPECT_DOUBLE_EQ(m.receiver->calls["OnHurtEnd"][0], restartAt + 0.5);
}

TEST_F(Animators, ExitTimeLeavesAStateWhenItsClipEnds) {
    Actor m = MakeMonster();
    world.Step();
    const double start = Now();
    m.animator->Play("monster_atk");
    // 11 frames are 0.6875 s, one frame short of the clip's 0.75 s. This pins the exit to the
    // exact frame.
    world.Step(11);
    EXPECT_TRUE(m.animator->IsInState("monster_atk"));
    world.Step();  // 0.75 s: the attack clip (a file of its own) ends
    EXPECT_TRUE(m.animator->IsInState("idle"));
    ASSERT_EQ(m.receiver->Count("OnAttackEnd"), 1);
    EXPECT_DOUBLE_EQ(m.receiver->calls["OnAttackEnd"][0], start + 0.75);
    world.Step(30);
    EXPECT_EQ(m.receiver->Count("OnAttackEnd"), 1);
}

TEST_F(Animators, LoopingClipFiresItsEventsOncePerLoop) {
    Actor m = MakeMonster();
    // The last of the 48 frames lands exactly on 3 s, and the third OnLoopEnd is expected in it:
    // an event at the loop's very end belongs to the frame that reaches it.
    world.Step(48);  // 3 s of idle
    EXPECT_EQ(m.receiver->calls["OnStep"], (std::vector<double>{0.5, 1.5, 2.5}));
    EXPECT_EQ(m.receiver->calls["OnLoopEnd"], (std::vector<double>{1, 2, 3}));
}

struct StepCase {
    const char* name;
    double step;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it the
// parameter would be shown as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

/// End callbacks under any frame step: once per play, on the first frame at or after the clip's end.
class AnimatorSteps : public Animators, public ::testing::WithParamInterface<StepCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // read here.
    AnimatorSteps() : Animators(GetParam().step) {}
};

TEST_P(AnimatorSteps, EndCallbackFiresOncePerPlay) {
    Actor m = MakeMonster();
    m.receiver->reactions["OnHurtEnd"] = [&] { m.animator->SetInteger("State", 11); };
    world.Step();
    m.animator->SetInteger("State", 10);
    world.Step();
    const double enteredAt = Now();
    // Advance covers a span of time, not a number of frames: three frames of 1/60 s would not
    // reach the end of the clip.
    world.Advance(3);
    ASSERT_EQ(m.receiver->Count("OnHurtEnd"), 1);
    const double firedAt = m.receiver->calls["OnHurtEnd"][0];
    // The call must come in the half-open span of one step from the end. With a step of 0.3 s the
    // frames fall at 0.3 and 0.6 s, so the 0.5 s end is reported at 0.6 s, below the limit of 0.8
    // s. The 1e-9 allows for rounding in sums of steps.
    EXPECT_GE(firedAt, enteredAt + 0.5 - 1e-9);
    EXPECT_LT(firedAt, enteredAt + 0.5 + GetParam().step - 1e-9) << "on the first frame past the end";

    // Played again by a second hit, and killed by a third after it: each play ends once.
    m.animator->SetInteger("State", 10);
    world.Advance(3);
    EXPECT_EQ(m.receiver->Count("OnHurtEnd"), 2);
    m.animator->SetInteger("State", 12);
    world.Advance(3);
    EXPECT_EQ(m.receiver->Count("OnDieEnd"), 1);
    EXPECT_EQ(m.sprite->GetColor().a, 0.0f) << "even a step past the end lands on the last pose";
}

// The steps divide the 0.5 s clip evenly (1/60, 1/16), miss its end (0.3) or jump over the whole
// clip (2.0). The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorSteps, ::testing::Values(
    StepCase{"sixtieth", 1.0 / 60}, StepCase{"sixteenth", 1.0 / 16}, StepCase{"third", 0.3},
    StepCase{"two_seconds", 2.0}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

TEST_F(Animators, OneHugeStepOverALoopFiresEveryLoopsEvents) {
    Actor m = MakeMonster();
    world.Step();
    // The clip stands at 1/16 s, so this frame runs from 0.0625 to 3.0625 s and passes OnStep at
    // 0.5, 1.5 and 2.5 s and OnLoopEnd at 1, 2 and 3 s.
    W().GetClock().SetTimeScale(48);  // the next frame covers 3 s
    world.Step();
    EXPECT_EQ(m.receiver->Count("OnStep"), 3);
    EXPECT_EQ(m.receiver->Count("OnLoopEnd"), 3);
}

TEST_F(Animators, TriggersAreUsedUpByTheTransitionTheyFire) {
    GameObject* go = W().CreateGameObject("Banner");
    auto* animator = go->AddComponent<Animator>();
    auto* receiver = go->AddComponent<Receiver>();
    receiver->Listen("OnPopStart");
    animator->SetController("Animation/Banner");
    // A trigger is a flag and not a counter: setting it twice before a frame still gives one
    // transition.
    animator->SetTrigger("OnEnter");
    animator->SetTrigger("OnEnter");
    world.Step();
    EXPECT_TRUE(animator->IsInState("pop"));
    EXPECT_EQ(receiver->Count("OnPopStart"), 1) << "an event at time 0 fires when the state is entered";
    world.Step(6);  // pop ends and goes back to hidden, where a trigger still set would pop again
    EXPECT_TRUE(animator->IsInState("hidden"));
    EXPECT_EQ(receiver->Count("OnPopStart"), 1) << "set twice, used once";

    // Resetting before the next frame withdraws the trigger, so no transition sees it.
    animator->SetTrigger("OnEnter");
    animator->ResetTrigger("OnEnter");
    world.Step(4);
    EXPECT_TRUE(animator->IsInState("hidden"));

    // The trigger starts the pop once more, which brings the count to 2, but with "Fast" set the
    // animator ends in "shown" where the earlier run went back to "hidden".
    animator->SetBool("Fast", true);
    animator->SetTrigger("OnEnter");
    world.Step(3);
    EXPECT_TRUE(animator->IsInState("shown")) << "the first transition whose conditions hold wins";
    EXPECT_EQ(receiver->Count("OnPopStart"), 2);
}

TEST_F(Animators, SpeedsScaleTheClipTime) {
    GameObject* go = W().CreateGameObject("Banner", nullptr, true);
    auto* animator = go->AddComponent<Animator>();
    auto* receiver = go->AddComponent<Receiver>();
    receiver->Listen("OnInEnd");
    animator->SetController("Animation/Banner");
    animator->SetInteger("State", 2);
    world.Step();
    const double start = Now();
    world.Step(16);
    ASSERT_EQ(receiver->Count("OnInEnd"), 1);
    EXPECT_DOUBLE_EQ(receiver->calls["OnInEnd"][0], start + 0.5) << "the state's speed 0.5 doubles 0.25 s";

    Actor m = MakeMonster();
    // This speed belongs to the animator and not to a state: at 2 the 0.5 s hurt takes 0.25 s,
    // which is 4 frames.
    m.animator->SetSpeed(2);
    m.animator->SetInteger("State", 10);
    world.Step();
    const double hitAt = Now();
    world.Step(10);
    ASSERT_EQ(m.receiver->Count("OnHurtEnd"), 1);
    EXPECT_DOUBLE_EQ(m.receiver->calls["OnHurtEnd"][0], hitAt + 0.25);
}

TEST_F(Animators, DisabledFreezesThePoseAndTheClock) {
    Actor m = MakeMonster();
    m.animator->SetInteger("State", 10);
    world.Step(2);  // 0.0625 s into the hurt
    const Vector3 pose = m.object->GetTransform()->GetLocalScale();
    m.animator->SetEnabled(false);
    // These 2 s are four times the clip's length, so a clock that still ran would have fired the
    // end callback.
    world.Step(32);
    EXPECT_EQ(m.object->GetTransform()->GetLocalScale(), pose);
    EXPECT_EQ(m.receiver->Count("OnHurtEnd"), 0);
    m.animator->SetEnabled(true);
    const double resumed = Now();
    world.Step(8);
    EXPECT_EQ(m.receiver->Count("OnHurtEnd"), 1);
    // 0.5 s less the 0.0625 s played before the pause leaves 0.4375 s, or 7 of the 8 frames
    // stepped.
    EXPECT_DOUBLE_EQ(m.receiver->calls["OnHurtEnd"][0], resumed + 0.4375) << "the rest of the clip, no more";

    m.object->SetActive(false);
    // Set while the object is inactive: the value is stored at once, but the transition waits for
    // the first frame after reactivation.
    m.animator->SetInteger("State", 12);
    world.Step(20);
    EXPECT_TRUE(m.animator->IsInState("monster_hurt")) << "an inactive object's animator does not run";
    m.object->SetActive(true);
    world.Step();
    EXPECT_TRUE(m.animator->IsInState("monster_die")) << "its parameters were kept";
}

TEST_F(Animators, DestroyedByItsOwnEndCallback) {
    Actor m = MakeMonster();
    m.receiver->reactions["OnDieEnd"] = [&] { W().Destroy(m.object); };
    // The Ref is taken while the animator lives, because the plain pointers in m must not be used
    // once the callback has destroyed the object. The last steps check that the world runs on
    // without it.
    Ref<Animator> ref(m.animator);
    m.animator->SetInteger("State", 12);
    world.Step(30);
    EXPECT_FALSE(ref);
    world.Step(10);
}

TEST_F(Animators, AStateChangeInsideACallbackWinsOverTheRestOfTheClip) {
    Actor m = MakeMonster();
    // Play is called at 0.5 s, in the middle of the frame's 1 s. The attack lasts 0.75 s, so it
    // could not have ended in this frame even if the remaining 0.5 s were given to it.
    m.receiver->reactions["OnStep"] = [&] { m.animator->Play("monster_atk"); };
    W().GetClock().SetTimeScale(16);  // one frame: 1 s, past the step and the loop's end
    world.Step();
    EXPECT_EQ(m.receiver->Count("OnStep"), 1);
    EXPECT_EQ(m.receiver->Count("OnLoopEnd"), 0) << "idle was left half way";
    EXPECT_TRUE(m.animator->IsInState("monster_atk"));
}

TEST_F(Animators, AControllerSwappedInsideACallbackEndsTheFrameAndTheSameOneGoesOn) {
    auto parse = [](const char* text, const char* source) {
        return AnimatorController::Parse(Json::parse(text), source, [](const std::string&) { return nullptr; });
    };
    const char* swapperText = R"({ "states": [ { "name": "a", "clip": { "length": 1, "curves": [
        { "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } ],
        "events": [ { "time": 0, "function": "OnBegin" }, { "time": 0.1, "function": "OnSwap" } ] } } ] })";
    const AnimatorControllerPtr next = parse(R"({ "states": [ { "name": "b", "clip": { "length": 1,
        "events": [ { "time": 0, "function": "OnStartB" } ] } } ] })", "Test/Next");
    struct Case {
        bool toNext;     // swap to another controller, else set the same one again
        // Another controller ends the animator's frame, so its event at time 0 waits for the next
        // one; setting the same controller again goes on, and OnBegin comes a second time within
        // the swap's frame.
        int sameFrame;   // OnBegin / OnStartB calls in the swap's frame
    } cases[] = {{true, 0}, {false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toNext ? "another controller" : "the same controller");
        GameObject* go = W().CreateGameObject("Swapper");
        auto* animator = go->AddComponent<Animator>();
        auto* receiver = go->AddComponent<Receiver>();
        for (const char* name : {"OnBegin", "OnSwap", "OnStartB"}) receiver->Listen(name);
        {
            // The animator is the controller's only owner: the swap frees it in the middle of the frame.
            AnimatorControllerPtr swapper = parse(swapperText, "Test/Swapper");
            animator->SetController(swapper);
        }
        bool swapped = false;
        receiver->reactions["OnSwap"] = [&] {
            // The same controller starts over and would come to OnSwap again, so the guard limits
            // the test to one swap.
            if (swapped) return;
            swapped = true;
            animator->SetController(c.toNext ? next : animator->GetController());
        };
        world.Step();  // time 0: OnBegin
        ASSERT_EQ(receiver->Count("OnBegin"), 1);
        W().GetClock().SetTimeScale(2);  // the next frame passes 0.125 s: OnSwap
        world.Step();
        W().GetClock().SetTimeScale(1);
        ASSERT_TRUE(swapped);
        const std::string started = c.toNext ? "OnStartB" : "OnBegin";
        // OnBegin was already counted once in the first frame, so that call is subtracted;
        // OnStartB starts from zero.
        const int before = c.toNext ? 0 : 1;
        EXPECT_EQ(receiver->Count(started) - before, c.sameFrame) << "in the swap's frame";
        world.Step();
        EXPECT_EQ(receiver->Count(started) - before, 1) << "the new start is handled once";
        EXPECT_TRUE(animator->IsInState(c.toNext ? "b" : "a"));
        // The reaction holds references to this pass's locals, so the object is destroyed, and a
        // frame run, while they still exist.
        W().Destroy(go);
        world.Step();
    }
}

TEST_F(Animators, BadCallsWarnOnceAndChangeNothing) {
    Actor m = MakeMonster();
    m.animator->SetInteger("Stat", 3);
    m.animator->SetInteger("Stat", 3);
    m.animator->SetTrigger("State");
    m.animator->Play("monster_jump");
    m.animator->Play("monster_atk", 1);
    EXPECT_EQ(world.Log().Count("Animation/Monster: no parameter \"Stat\" (SetInteger on Slime)"), 1);
    EXPECT_TRUE(world.Log().Contains(
        "Animation/Monster: parameter \"State\" is not of the type SetTrigger sets or reads"));
    EXPECT_TRUE(world.Log().Contains("Animation/Monster: no state \"monster_jump\" to play"));
    EXPECT_TRUE(world.Log().Contains("Animator of Slime: only layer 0 exists (Play \"monster_atk\")"));
    // No frame has run, so the default state is current as soon as the controller is set, and the
    // refused calls have not moved it.
    EXPECT_TRUE(m.animator->IsInState("idle"));
    EXPECT_EQ(m.animator->GetInteger("State"), 0);
}

TEST_F(Animators, EventWithoutAReceiverIsReportedOnce) {
    GameObject* go = W().CreateGameObject("Mute");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController("Animation/Monster");
    // 40 frames are 2.5 s, so OnStep passes at 0.5, 1.5 and 2.5 s: three events without a
    // receiver, but one line in the log.
    world.Step(40);
    EXPECT_EQ(world.Log().Count("Animation/Monster: clip idle: event \"OnStep\" has no receiver on Mute"), 1);
}

}  // namespace
