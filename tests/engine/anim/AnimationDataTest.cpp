/*
 * Tests animation clips and controllers from their JSON data to what they do to objects in a
 * headless world. Most tests build a small object tree, give its Animator a controller, step the
 * clock by sixteenths of a second and compare the pose with values worked out by hand. The later
 * tests cover loading: templates, sharing of controllers, and bad data, which must be logged with
 * its place while the rest stays usable. The key search of ClipCurve is tested on its own, without
 * a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// Each test gets a fresh world from this fixture, so log lines, loaded controllers and registered
// animators do not carry over from one test to the next.
class AnimationData : public ::testing::Test {
protected:
    // A step of 1/16 s is exact in binary, so sums of steps land exactly on key times such as
    // 0.125 or 0.25 and many results can be compared with EXPECT_EQ. The content paths in the
    // tests are looked up under the "anim" fixtures folder.
    Testing::HeadlessWorld world{Testing::HeadlessWorldOptions{1.0 / 16, Testing::FixturesDir() + "/anim"}};
    World& W() { return world.World(); }

    // The SpriteRenderer is added before the controller is set, so the colour curve of the hurt
    // clip has a target from the first entry. Pass sprite to get that renderer back; null means
    // the test does not need it.
    Animator* MakeMonster(SpriteRenderer** sprite = nullptr) {
        GameObject* go = W().CreateGameObject("Slime");
        auto* r = go->AddComponent<SpriteRenderer>();
        if (sprite) *sprite = r;
        auto* animator = go->AddComponent<Animator>();
        animator->SetController("Animation/Monster");
        return animator;
    }
};

// ---- curves ----------------------------------------------------------------------------------------------

TEST_F(AnimationData, KeysInterpolateWithTheirEases) {
    // The expected values follow from a squash to (1.2, 0.8) at 0.25 s and back to 1 at 0.5 s.
    // Half way there OutQuad gives 1 - 0.5 * 0.5 = 0.75, so x is 1 + 0.2 * 0.75 = 1.15 and y is
    // 0.85; half way back the linear ease gives 1.1 and 0.9.
    SpriteRenderer* sprite = nullptr;
    Animator* animator = MakeMonster(&sprite);
    Transform* t = animator->GetTransform();
    animator->Play("monster_hurt");
    world.Step(2);  // 0.125 s: half way to the squash, OutQuad
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.15f);
    EXPECT_FLOAT_EQ(t->GetLocalScale().y, 0.85f);
    EXPECT_EQ(t->GetLocalScale().z, 1.0f);
    world.Step(2);  // 0.25 s: the red flash half way back to white
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0.5f, 0.5f, 1}));
    world.Step(2);  // 0.375 s: linear back from the squash
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(t->GetLocalScale().y, 0.9f);
    world.Step(2);
    EXPECT_EQ(t->GetLocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(sprite->GetColor(), Color::White());
}

// KeyIndexAt with a hint is a shortcut that must agree with the plain search. The test compares
// the two over random key lists instead of fixing the indices by hand.
TEST(ClipCurveKeys, TheSearchFromAHintFindsTheKeyTheFullSearchFinds) {
    // Keys with repeated times (a jump) and times between, on and around them, from every hint.
    std::mt19937 random(3);
    // The generator has a fixed seed and its raw output is used with %, so the rounds are the same
    // on every run and platform and a failure can be repeated.
    for (int round = 0; round < 200; ++round) {
        ClipCurve curve;
        // One to six keys on five possible times (0 to 1 in quarters): a list of six must contain
        // at least one repeated time.
        const int count = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < count; ++k) curve.keys.push_back({static_cast<float>(random() % 5) * 0.25f, {}, {}, Ease::Linear, false});
        std::sort(curve.keys.begin(), curve.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        // Runs from before the earliest possible key to after the latest. Steps of 0.125 are
        // exact, so t falls on the key times as well as between them.
        for (float t = -0.25f; t <= 1.5f; t += 0.125f)
            for (int hint = -1; hint <= count; ++hint) {
                // The call moves its hint, so it gets a copy; passing the loop variable would
                // upset the loop. Hints run from -1 to count, one outside the valid indices at
                // either end.
                int h = hint;
                ASSERT_EQ(curve.KeyIndexAt(t, h), curve.KeyIndexAt(t)) << "t " << t << " hint " << hint;
                EXPECT_EQ(h, curve.KeyIndexAt(t)) << "the hint moves to the answer";
            }
    }
    ClipCurve one;
    one.keys.push_back({0.5f, {}, {}, Ease::Linear, false});
    one.keys.push_back({1.0f, {}, {}, Ease::Linear, false});
    // Comparisons with NaN are false, so a search that only moves the hint while a comparison
    // holds could stay at this 1. The answer must be that of the plain search whatever the hint
    // was.
    int hint = 1;
    EXPECT_EQ(one.KeyIndexAt(std::nanf(""), hint), one.KeyIndexAt(std::nanf(""))) << "a NaN time searches afresh";
}

TEST_F(AnimationData, OneAxisCurveLeavesTheOtherAxesToTheGame) {
    Animator* animator = MakeMonster();
    Transform* t = animator->GetTransform();
    // An x of 2 is a value the clip would not produce by itself: if the y curve wrote the whole
    // vector, x would not still be 2 at the end.
    t->SetLocalScale({2, 1, 1});
    world.Step(4);  // 0.25 s of the idle breathe, InOutSine
    EXPECT_FLOAT_EQ(t->GetLocalScale().y, 1.015f);
    EXPECT_EQ(t->GetLocalScale().x, 2.0f);
}

TEST_F(AnimationData, AStepPastTheEndOfAStateLandsOnItsLastPoseBeforeLeaving) {
    SpriteRenderer* sprite = nullptr;
    Animator* animator = MakeMonster(&sprite);
    Transform* t = animator->GetTransform();
    animator->Play("monster_hurt");
    world.Step(2);
    // Play entered the hurt state directly. This leaves it again, so that the second round below
    // enters it through the State parameter, as a game would.
    animator->SetInteger("State", 11);  // back to idle as soon as the hurt lets go: at once
    world.Step();
    ASSERT_TRUE(animator->IsInState("idle"));

    animator->SetInteger("State", 10);
    world.Step(2);
    ASSERT_TRUE(animator->IsInState("monster_hurt"));
    // Makes sure the flash is still under way. Otherwise the white checked after the long step
    // would prove nothing about the hurt's last pose.
    EXPECT_NE(sprite->GetColor(), Color::White());
    animator->SetInteger("State", 11);
    // 32 * 1/16 s = 2 s, far past the 0.5 s at which the flash ends, so one step has to finish the
    // hurt pose and also move on to idle.
    W().GetClock().SetTimeScale(32);  // 2 s in one frame
    world.Step();
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_EQ(sprite->GetColor(), Color::White()) << "idle does not animate the colour: the hurt's end must stay";
    EXPECT_EQ(t->GetLocalScale().x, 1.0f);
}

TEST_F(AnimationData, ChildrenByPathActivationSpritesColoursAndGroups) {
    GameObject* fx = W().CreateGameObject("Fx", nullptr, true);
    GameObject* hit = W().CreateGameObject("Hit", fx->GetTransform());
    auto* hitSprite = hit->AddComponent<SpriteRenderer>();
    // The z of 5 shows later whether a position curve with two numbers leaves the third coordinate
    // alone.
    hit->GetTransform()->SetLocalPosition({0, 0, 5});
    hit->SetActive(false);
    GameObject* label = W().CreateGameObject("Label", fx->GetTransform(), true);
    auto* text = label->AddComponent<Text>();
    GameObject* panel = W().CreateGameObject("Panel", fx->GetTransform(), true);
    auto* group = panel->AddComponent<CanvasGroup>();
    Transform* icon = W().CreateGameObject("Icon", panel->GetTransform(), true)->GetTransform();
    auto* animator = fx->AddComponent<Animator>();
    animator->SetController("Animation/Fx");

    // The values at 1/16 s are one eighth of the way through 0.5 s: position (1, 2) * 0.125 =
    // (0.125, 0.25), text alpha 0.125, and group alpha from 1 towards 0.5, 1 - 0.5 * 0.125 =
    // 0.9375. Sprite and position are written although "Hit" is still inactive.
    world.Step();  // 1/16 s
    EXPECT_FALSE(hit->ActiveSelf()) << "its first key is at 0.125 s";
    ASSERT_TRUE(hitSprite->GetSprite());
    EXPECT_EQ(hitSprite->GetSprite()->ResourcePath(), "Art/Test/a");
    EXPECT_EQ(hit->GetTransform()->GetLocalPosition(), (Vector3{0.125f, 0.25f, 5})) << "two numbers: x and y only";
    EXPECT_FLOAT_EQ(text->GetColor().a, 0.125f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.9375f) << "alpha goes to the group, not to a graphic";
    world.Step();
    EXPECT_TRUE(hit->ActiveSelf());
    // Time is now 0.25 s, where the second sprite key takes over. The steps below go on to 0.3125,
    // 0.375 and 0.5 s.
    world.Step(2);
    EXPECT_EQ(hitSprite->GetSprite()->ResourcePath(), "Art/Test/b");
    // Goes back to the sprite of the earlier key. If the curve wrote its current key on every
    // frame, the next step would put "b" back.
    hitSprite->SetSprite(Sprites::Load("Art/Test/a"));  // the game swaps it between keys
    world.Step();
    EXPECT_EQ(hitSprite->GetSprite()->ResourcePath(), "Art/Test/a") << "a held key is not set again every frame";
    EXPECT_EQ(icon->GetLocalRotation(), 0.0f) << "a step key holds";
    world.Step();
    EXPECT_FALSE(hit->ActiveSelf());
    world.Step(2);
    EXPECT_EQ(icon->GetLocalRotation(), 90.0f);
    EXPECT_EQ(hit->GetTransform()->GetLocalPosition(), (Vector3{1, 2, 5}));
    EXPECT_EQ(text->GetColor().a, 1.0f);
    EXPECT_EQ(group->GetAlpha(), 0.5f);
}

// The targets of a clip's curves are looked up when its state is entered. Without a colour target
// the first entry logs a message; the second Play enters the state again and so finds the new
// renderer.
TEST_F(AnimationData, APartAddedAfterTheControllerIsFoundAtTheNextEntry) {
    GameObject* go = W().CreateGameObject("Slime");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController("Animation/Monster");
    animator->Play("monster_hurt");
    world.Step();
    EXPECT_TRUE(world.Log().Contains(
        "Animation/Monster: clip hurt: Slime has no SpriteRenderer, Image, Text or CanvasGroup to colour"));
    auto* sprite = go->AddComponent<SpriteRenderer>();  // the factory gives it its sprite afterwards
    // Starts the clip from zero, which the green value below depends on: 0.0625 s of the 0.5 s
    // from red to white is 0.125.
    animator->Play("monster_hurt");
    world.Step();
    EXPECT_EQ(sprite->GetColor().g, 0.125f) << "1/16 s into the flash from red";
}

/// Runs game code when the animation switches its object on.
class OnEnableHook : public Component {
public:
    // May be empty: the component is added first and the test fills this in afterwards.
    std::function<void()> hook;

protected:
    void OnEnable() override {
        // Calling an empty std::function throws std::bad_function_call.
        if (hook) hook();
    }
};

// Covers re-entry: SetController is called from inside the Animator's own pose step, while it is
// still working through the curves of the old clip. Code that applies a pose must therefore not
// count on its controller or clip staying the same after switching an object on.
TEST_F(AnimationData, AnObjectSwitchedOnByThePoseMaySwapTheController) {
    GameObject* fx = W().CreateGameObject("Fx");
    GameObject* hit = W().CreateGameObject("Hit", fx->GetTransform());
    hit->SetActive(false);
    auto* hook = hit->AddComponent<OnEnableHook>();
    auto* animator = fx->AddComponent<Animator>();
    animator->SetController("Animation/Fx");
    // Set only now because it needs the animator, and after SetController, so that the swap comes
    // from the pose and not from the setup.
    hook->hook = [&] { animator->SetController("Animation/Monster"); };
    world.Step(2);  // "Hit" goes on at 0.125 s, in the middle of applying the pose
    EXPECT_TRUE(hit->ActiveSelf());
    EXPECT_TRUE(animator->IsInState("idle"));
    // Further steps show that the new controller goes on running and nothing of the old state
    // comes back.
    world.Step(4);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimationData, ASpriteCurveWhoseObjectIsMissingIsLeftOutAndFoundOnceItExists) {
    // The clip lives in a file of its own, so the message names that file rather than the controller's.
    const Json clipJson = Json::parse(R"({ "length": 0.5, "curves": [
        { "path": "Body", "property": "sprite", "keys": [ { "time": 0, "value": "Art/Test/a" },
                                                          { "time": 0.25, "value": "Art/Test/b" } ] },
        { "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 90 } ] } ] })");
    // The state names its clip by path, so Parse has to ask the callback below for it.
    const Json controllerJson = Json::parse(R"({ "states": [ { "name": "flash", "clip": "Animation/Clips/Flash" } ] })");
    auto clip = AnimationClip::Parse(clipJson, "Flash", "Animation/Clips/Flash");
    // Stands in for loading from files: it knows one path and returns null for the others.
    auto controller = AnimatorController::Parse(controllerJson, "Animation/Flasher", [&](const std::string& path) {
        return path == "Animation/Clips/Flash" ? clip : nullptr;
    });
    GameObject* go = W().CreateGameObject("Flasher");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);

    // 4 steps are 0.25 s, half of the rotation's 0.5 s, hence 45 of 90 degrees.
    world.Step(4);  // through both sprite keys with no "Body" to show them on
    EXPECT_TRUE(world.Log().Contains("Animation/Clips/Flash: clip Flash: no object at \"Body\" under Flasher"));
    EXPECT_FLOAT_EQ(go->GetTransform()->GetLocalRotation(), 45.0f) << "the clip's other curves still play";

    // Adding "Body" is followed by a new Play, since curve targets are looked up on entry. One
    // step later, at 1/16 s, the first sprite key holds, so "a" is expected and not "b".
    auto* body = W().CreateGameObject("Body", go->GetTransform())->AddComponent<SpriteRenderer>();
    animator->Play("flash");
    world.Step();
    ASSERT_TRUE(body->GetSprite());
    EXPECT_EQ(body->GetSprite()->ResourcePath(), "Art/Test/a");
}

// One document carries many mistakes at once, so the test also shows that a bad field does not
// stop the reading of its neighbours. Numbers such as 1e300 and 1e39 are valid JSON and fit a
// double, but lie past the largest float, about 3.4e38.
TEST_F(AnimationData, FieldsOfTheWrongTypeInClipsAndControllersAreLoggedAndLeftOut) {
    const Json controllerJson = Json::parse(R"({
        "parameters": [ { "name": 7 }, { "name": "State", "type": ["int"] }, { "name": "Go", "type": "trigger" } ],
        "states": [
          { "name": [] },
          { "name": "a", "speed": 1e300,
            "clip": { "loop": "yes", "length": 1e300,
                      "curves": [ { "property": 7, "keys": [] },
                                  { "property": "rotation", "path": [], "step": 1,
                                    "keys": [ { "time": 0, "value": 1e300 }, { "time": "late", "value": 1 },
                                              { "time": 0.5, "value": 90, "step": "no" } ] } ],
                      "events": [ { "time": 0.5, "function": 7 }, { "time": 1e39, "function": "OnLate" } ] },
            "transitions": [ { "to": 5, "exitTime": 1 }, { "to": "b", "exitTime": 1e300 },
                             { "to": "b", "canTransitionToSelf": "sometimes", "conditions": [ { "parameter": "Go", "mode": 3 } ] },
                             { "to": "b", "conditions": [ { "parameter": [] } ] },
                             { "to": "b", "conditions": [ { "parameter": "Go" } ] } ] },
          { "name": "b" } ],
        "defaultState": "a" })");
    AnimatorControllerPtr controller;
    // Wrong types must end as log lines, not as an exception. No clip lookup is passed, since the
    // one clip is written inside its state.
    ASSERT_NO_THROW(controller = AnimatorController::Parse(controllerJson, "Animation/Typos", nullptr));
    // The state with the unusable name keeps its slot, so "a" is at index 1 and "b" at index 2,
    // which is also what the transition's target is checked against.
    ASSERT_EQ(controller->states.size(), 3u);
    EXPECT_EQ(controller->parameters.size(), 1u) << "only \"Go\" is usable";
    const AnimatorState& a = controller->states[1];
    EXPECT_EQ(a.speed, 1.0f);
    ASSERT_TRUE(a.clip);
    EXPECT_FALSE(a.clip->loop);
    EXPECT_EQ(a.clip->length, 0.5f) << "a length past float range falls back to the last key";
    // The curve without a usable property is dropped, so "rotation" moves to index 0. Its bad path
    // becomes "", the animated object itself, and of its three keys the one at 0.5 s is left.
    ASSERT_EQ(a.clip->curves.size(), 1u);
    EXPECT_EQ(a.clip->curves[0].path, "");
    ASSERT_EQ(a.clip->curves[0].keys.size(), 1u);
    EXPECT_EQ(a.clip->curves[0].keys[0].value[0], 90.0f);
    EXPECT_TRUE(a.clip->events.empty());
    // Five transitions are written and one is kept; the last entry is the one with no wrong field.
    ASSERT_EQ(a.transitions.size(), 1u);
    EXPECT_EQ(a.transitions[0].to, 2);
    EXPECT_EQ(a.transitions[0].conditions.size(), 1u);
    // Positions in the messages count from zero in the JSON arrays, including entries that are
    // left out. The rotation curve is thus "curve 1" here although it is curves[0] in the result.
    const char* expected[] = {
        "Animation/Typos: /parameters/0/name: needs a text, not 7; left out",
        "Animation/Typos: /parameters/1/type: needs a text, not an array of 1; left out",
        "Animation/Typos: /states/0/name: needs a text, not an array of 0; left out",
        "Animation/Typos: state \"a\": \"speed\" must be a number",
        "Animation/Typos: /states/1/clip/loop: needs true or false, not \"yes\"; left out",
        "Animation/Typos: clip a: \"length\" must be a number of seconds",
        "Animation/Typos: /states/1/clip/curves/0/property: needs a text, not 7; left out",
        "Animation/Typos: /states/1/clip/curves/1/path: needs a text, not an array of 0; left out",
        "Animation/Typos: /states/1/clip/curves/1/step: needs true or false, not 1; left out",
        "Animation/Typos: clip a: curve 1 (rotation): key 0: has a value past the range of a float",
        "Animation/Typos: clip a: curve 1 (rotation): key 1: needs a \"time\" and a \"value\"",
        "Animation/Typos: /states/1/clip/curves/1/keys/2/step: needs true or false, not \"no\"; left out",
        "Animation/Typos: clip a: event 0: needs a \"time\" and a \"function\"",
        "Animation/Typos: clip a: event 1: needs a \"time\" and a \"function\"",
        "Animation/Typos: /states/1/transitions/0/to: needs a text, not 5; left out",
        "Animation/Typos: state \"a\": transition 1: \"exitTime\" must be a number",
        "Animation/Typos: /states/1/transitions/2/canTransitionToSelf: needs true or false, not \"sometimes\"; left out",
        "Animation/Typos: /states/1/transitions/2/conditions/0/mode: needs a text, not 3; left out",
        "Animation/Typos: /states/1/transitions/3/conditions/0/parameter: needs a text, not an array of 0; left out",
    };
    // Each message is checked separately and printed on failure, so one run shows all that are
    // missing.
    for (const char* text : expected) EXPECT_TRUE(world.Log().Contains(text)) << text;
}

TEST_F(AnimationData, AnchoredPositionOfARectangleWithAnOvershootingEase) {
    GameObject* banner = W().CreateGameObject("Flag", nullptr, true);
    auto* animator = banner->AddComponent<Animator>();
    animator->SetController("Animation/Banner");
    animator->SetInteger("State", 2);
    // The state is entered by a transition during this step and shows its start, x = -720, without
    // advancing. After Play, in contrast, the first step already moves the clip by 1/16 s. The
    // times below therefore count from the end of this step.
    world.Step();
    EXPECT_EQ(banner->GetRectTransform()->AnchoredPosition().x, -720.0f);
    // OutBack runs past its target before settling, so on the way from -720 to 0 x is above 0
    // here. Clamping the eased value to 1 would make this check fail.
    world.Step(6);  // 0.375 s of 0.5 (the state runs at half speed): OutBack is past its end
    EXPECT_GT(banner->GetRectTransform()->AnchoredPosition().x, 0.0f);
    world.Step(2);
    EXPECT_EQ(banner->GetRectTransform()->AnchoredPosition().x, 0.0f);
}

// ---- loading ---------------------------------------------------------------------------------------------

TEST_F(AnimationData, TemplateReadsTheControllerPathAndSpeed) {
    // The controller path and the speed of 2 come from the template data; the test sets neither.
    // The Animator is in its default state already, before any step.
    GameObject* slime = TemplateLoader::Instantiate("Prefab/Slime");
    ASSERT_NE(slime, nullptr);
    auto* animator = slime->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->GetController());
    EXPECT_EQ(animator->GetController()->source, "Animation/Monster");
    EXPECT_EQ(animator->GetSpeed(), 2.0f);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimationData, AnInactiveTemplateTakesParametersBeforeItShows) {
    GameObject* pool = W().CreateGameObject("Pool");
    pool->SetActive(false);
    // The slime is created under an inactive parent, so it is inactive in the hierarchy from the
    // start, as an object waiting in a pool would be.
    GameObject* slime = TemplateLoader::Instantiate("Prefab/Slime", pool->GetTransform());
    auto* animator = slime->GetComponent<Animator>();
    animator->SetInteger("State", 12);
    // The parameter is stored at once although the Animator does not run. The transition it allows
    // is taken in the first step after the pool becomes active.
    EXPECT_EQ(animator->GetInteger("State"), 12);
    world.Step(4);
    EXPECT_TRUE(animator->IsInState("idle")) << "inactive: it does not run";
    pool->SetActive(true);
    world.Step();
    EXPECT_TRUE(animator->IsInState("monster_die"));
}

TEST_F(AnimationData, ControllersAreReadOncePerWorld) {
    Animator* a = MakeMonster();
    Animator* b = MakeMonster();
    // Compares the controller handles, not their contents: two separate readings of the same file
    // would give different ones. The count below shows that both animators are registered although
    // they share a controller.
    EXPECT_EQ(a->GetController(), b->GetController());
    EXPECT_EQ(AnimatorSystem::Of(W()).Count(), 2u);
}

TEST_F(AnimationData, MissingControllerLeavesAnIdleAnimator) {
    GameObject* go = W().CreateGameObject("Ghost");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController("Animation/Nope");
    EXPECT_TRUE(world.Log().Contains("Animator controller not found: Animation/Nope"));
    EXPECT_FALSE(animator->GetController());
    EXPECT_EQ(animator->CurrentStateName(), "");
    // Calls on an Animator without a controller are ignored with a log line naming the object and
    // the call, and stepping it must do no harm.
    animator->SetInteger("State", 1);
    world.Step(3);
    EXPECT_TRUE(world.Log().Contains("Animator of Ghost has no controller: SetInteger(\"State\") ignored"));
}

// The fixture file has mistakes in parameters, curves, transitions, clips and the default state.
// Loading goes on past each of them, and the message says where it is.
TEST_F(AnimationData, BadDataIsReportedByFileAndPlaceAndTheRestStillWorks) {
    GameObject* go = W().CreateGameObject("Broken");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController("Animation/Broken");
    const char* expected[] = {
        "Animation/Broken: parameter 1 (Speed): unknown type \"vector\"",
        "Animation/Broken: clip a: curve 0: unknown property \"wobble\"",
        "Animation/Broken: clip a: curve 1 (position): key 1: has 3 numbers where the first key had 2",
        "Animation/Broken: state \"a\": transition 0: condition 0: mode \"if\" does not apply to parameter \"State\"",
        "Animation/Broken: state \"a\": transition 1: unknown state \"c\"",
        "Animation/Broken: state \"a\": transition 2: condition 0: unknown parameter \"Missing\"",
        "Animation/Broken: state \"b\": clip \"Animation/Clips/Nope\" is neither in \"clips\" nor a clip file",
        "Animation/Broken: unknown default state \"nowhere\"; the first state is used",
    };
    for (const char* text : expected) EXPECT_TRUE(world.Log().Contains(text)) << text;
    // Only the beginning of this message is checked; the rest of its wording is left open.
    EXPECT_TRUE(world.Log().ContainsSubstring("Animation/Broken: clip a: event Late at 0.75"));
    // The default state "nowhere" does not exist, so the first state, "a", is entered instead.
    ASSERT_TRUE(animator->IsInState("a"));
    animator->SetInteger("State", 2);  // the one good transition
    world.Step();
    // "b" can be entered although its clip was not found: a missing clip does not remove the
    // state.
    EXPECT_TRUE(animator->IsInState("b"));
}

}  // namespace
