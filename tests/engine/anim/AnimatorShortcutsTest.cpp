// An animator leaves out work it can prove would change nothing: the key search from scratch, the transitions
// while nothing they read moved, handles resolved again while none was retired, the checks after a pose that
// ran no game code. These tests run twins, one with the shortcuts and one without, through the same random
// play (parameters, Play, game writes to animated properties, destroyed targets, disabling, events that react)
// and require the same answer after every frame.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// Every kind of curve and transition: held single keys, eases that overshoot, steps, a loop with an event,
// exit times (also past one play), triggers, floats, flags, any-state transitions to itself, and a state
// without a clip.
constexpr const char* controllerJson = R"({
  "parameters": [ { "name": "State", "type": "int" }, { "name": "Speedy", "type": "float" },
                  { "name": "Flag", "type": "bool" }, { "name": "Go", "type": "trigger" } ],
  "defaultState": "idle",
  "states": [
    { "name": "idle", "clip": { "length": 0.5, "loop": true,
        "curves": [ { "property": "scale", "ease": "InOutSine",
                      "keys": [ { "time": 0, "value": 1 }, { "time": 0.25, "value": [1.2, 0.8, 1] }, { "time": 0.5, "value": 1 } ] },
                    { "path": "Body", "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.3, "value": [1, 2] } ] },
                    { "path": "Body", "property": "color", "keys": [ { "time": 0, "value": "#FFFFFF" } ] },
                    { "path": "Body", "property": "rotation", "step": true,
                      "keys": [ { "time": 0, "value": 0 }, { "time": 0.2, "value": 45 }, { "time": 0.2, "value": 90 } ] },
                    { "path": "Fx", "property": "active", "keys": [ { "time": 0.1, "value": true }, { "time": 0.3, "value": false } ] },
                    { "path": "Body", "property": "sprite", "keys": [ { "time": 0, "value": "Art/Test/a" }, { "time": 0.25, "value": "Art/Test/b" } ] } ],
        "events": [ { "time": 0.25, "function": "OnLoop" } ] },
      "transitions": [ { "to": "run", "conditions": [ { "parameter": "State", "value": 1 } ] },
                       { "to": "hurt", "conditions": [ { "parameter": "Go" } ] } ] },
    { "name": "run", "clip": { "length": 0.4,
        "curves": [ { "property": "position", "ease": "OutBack",
                      "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.2, "value": [3, 1, 0] }, { "time": 0.4, "value": [0, 0, 0] } ] },
                    { "path": "Panel", "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 0.4, "value": 0.2 } ] },
                    { "path": "Panel/Tag", "property": "anchoredPosition.y", "keys": [ { "time": 0, "value": 0 }, { "time": 0.4, "value": 40 } ] },
                    { "path": "Panel/Tag", "property": "position.x", "keys": [ { "time": 0.1, "value": 5 } ] } ] },
      "transitions": [ { "to": "idle", "exitTime": 1 },
                       { "to": "hurt", "conditions": [ { "parameter": "Speedy", "mode": "greater", "value": 0.5 } ] } ] },
    { "name": "hurt", "clip": { "length": 0.3,
        "curves": [ { "path": "Body", "property": "color", "keys": [ { "time": 0, "value": "#E0484F" }, { "time": 0.15, "value": "#FFFFFF", "ease": "OutQuad" },
                                                                       { "time": 0.3, "value": "#FF000080" } ] },
                    { "path": "Body", "property": "scale.y", "keys": [ { "time": 0.3, "value": 0.5 } ] } ],
        "events": [ { "time": 0.3, "function": "OnHurtEnd" } ] },
      "transitions": [ { "to": "idle", "exitTime": 1, "conditions": [ { "parameter": "Flag" } ] },
                       { "to": "run", "exitTime": 2 } ] },
    { "name": "still",
      "transitions": [ { "to": "idle", "conditions": [ { "parameter": "State", "value": 0 } ] } ] },
    { "name": "held", "clip": { "length": 0,
        "curves": [ { "property": "scale", "keys": [ { "time": 0, "value": 2 } ] },
                    { "path": "Body", "property": "color.a", "keys": [ { "time": 0, "value": 0.5 } ] },
                    { "path": "Panel", "property": "alpha", "keys": [ { "time": 0, "value": 0.7 } ] },
                    { "path": "Panel/Tag", "property": "position", "keys": [ { "time": 0, "value": [7, -3, 1] } ] } ] },
      "transitions": [ { "to": "idle", "conditions": [ { "parameter": "State", "mode": "notEquals", "value": 4 } ] } ] },
    { "name": "shown", "clip": { "length": 0,
        "curves": [ { "property": "scale", "keys": [ { "time": 0, "value": 1.5 } ] },
                    { "path": "Body", "property": "sprite", "keys": [ { "time": 0, "value": "Art/Test/b" } ] },
                    { "path": "Fx", "property": "active", "keys": [ { "time": 0, "value": true } ] } ] },
      "transitions": [ { "to": "idle", "conditions": [ { "parameter": "State", "value": 1 } ] } ] }
  ],
  "anyState": [
    { "to": "still", "conditions": [ { "parameter": "State", "value": 3 } ] },
    { "to": "held", "conditions": [ { "parameter": "State", "value": 4 } ] },
    { "to": "hurt", "canTransitionToSelf": true,
      "conditions": [ { "parameter": "Flag", "mode": "ifNot" }, { "parameter": "Speedy", "mode": "less", "value": -1 } ] }
  ]
})";

/// Reacts to the clip's events as game code does: plays, sets parameters, disables or destroys.
class Reactor : public Component {
public:
    int loops = 0, hurtEnds = 0;

protected:
    void Awake() override {
        BindMessage("OnLoop", [this] {
            if (++loops % 3 == 0) GetGameObject()->GetComponent<Animator>()->SetTrigger("Go");
        });
        BindMessage("OnHurtEnd", [this] {
            Animator* animator = GetGameObject()->GetComponent<Animator>();
            switch (++hurtEnds % 4) {
                case 0: animator->Play("run"); break;
                case 1: animator->SetInteger("State", 0); break;
                case 2: animator->SetEnabled(false); break;
                default: break;
            }
        });
    }
};

struct Actor {
    Ref<GameObject> root;
    Ref<Animator> animator;
    Ref<Reactor> reactor;

    GameObject* Part(const char* path) const {
        Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetGameObject() : nullptr;
    }
};

Actor MakeActor(World& w, const AnimatorControllerPtr& controller, bool shortcuts) {
    GameObject* root = w.CreateGameObject("Actor");
    GameObject* body = w.CreateGameObject("Body", root->GetTransform());
    body->AddComponent<SpriteRenderer>();
    w.CreateGameObject("Fx", root->GetTransform())->SetActive(false);
    GameObject* panel = w.CreateGameObject("Panel", root->GetTransform(), true);
    panel->AddComponent<CanvasGroup>();
    w.CreateGameObject("Tag", panel->GetTransform(), true);
    auto* reactor = root->AddComponent<Reactor>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetShortcuts(shortcuts);
    animator->SetController(controller);
    return {root, animator, reactor};
}

std::string Describe(const Actor& a) {
    if (!a.root) return "gone";
    std::string out;
    // Every bit: the shortcuts promise the very same values, not close ones.
    auto num = [&](float f) { out += std::to_string(f) + "/" + std::to_string(std::bit_cast<uint32_t>(f)) + " "; };
    auto vec = [&](Vector3 v) { num(v.x), num(v.y), num(v.z); };
    Animator* animator = a.animator.Get();
    if (animator) {
        out += std::string(animator->CurrentStateName()) + " ";
        num(animator->GetCurrentAnimatorStateInfo().time);
        out += animator->Enabled() ? "on " : "off ";
        out += std::to_string(animator->GetInteger("State")) + " " + std::to_string(animator->GetBool("Flag")) + " ";
    }
    out += "| " + std::to_string(a.reactor->loops) + " " + std::to_string(a.reactor->hurtEnds) + " | ";
    for (const char* path : {"", "Body", "Fx", "Panel", "Panel/Tag"}) {
        GameObject* go = *path ? a.Part(path) : a.root.Get();
        if (!go) {
            out += "- ";
            continue;
        }
        Transform* t = go->GetTransform();
        vec(t->GetLocalPosition());
        num(t->GetLocalRotation());
        vec(t->GetLocalScale());
        out += go->ActiveSelf() ? "A " : "a ";
        if (auto* r = go->GetComponent<SpriteRenderer>()) {
            const Color c = r->GetColor();
            num(c.r), num(c.g), num(c.b), num(c.a);
            out += r->GetSprite() ? r->GetSprite()->ResourcePath() + " " : "none ";
        }
        if (auto* g = go->GetComponent<CanvasGroup>()) num(g->GetAlpha());
        if (RectTransform* rt = t->AsRect()) num(rt->AnchoredPosition().x), num(rt->AnchoredPosition().y);
        out += "; ";
    }
    return out;
}

class AnimatorShortcuts : public ::testing::Test {
protected:
    Testing::HeadlessWorld world{Testing::HeadlessWorldOptions{1.0 / 60, Testing::FixturesDir() + "/anim"}};
    World& W() { return world.World(); }
    AnimatorControllerPtr controller =
        AnimatorController::Parse(Json::parse(controllerJson), "Shortcuts", [](const std::string&) { return nullptr; });
};

TEST_F(AnimatorShortcuts, RandomPlayGivesTheSamePosesStatesAndEventsAsTheFullWork) {
    std::mt19937 random(11);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto chance = [&](int percent) { return pick(100) < percent; };
    struct Twins {
        Actor fast, full;
    };
    std::vector<Twins> twins;
    auto makeTwins = [&] { twins.push_back({MakeActor(W(), controller, true), MakeActor(W(), controller, false)}); };
    for (int i = 0; i < 6; ++i) makeTwins();
    const char* states[] = {"idle", "run", "hurt", "still", "held", "shown"};
    const char* parts[] = {"Body", "Fx", "Panel", "Panel/Tag"};

    int compared = 0, entered = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // The same action on both twins of a pair; each draw is made once.
        for (Twins& t : twins) {
            if (!t.fast.root || !t.full.root) continue;
            const int action = pick(40);
            const int value = pick(6) - 1;
            const float number = static_cast<float>(pick(9) - 4) * 0.5f;
            const char* part = parts[pick(4)];
            const Vector3 write{number, -number, 1};
            const bool rare = chance(15);
            for (Actor* a : {&t.fast, &t.full}) {
                Animator* animator = a->animator.Get();
                GameObject* target = a->Part(part);
                switch (action) {
                    case 0: case 1: case 2: if (animator) animator->SetInteger("State", value); break;
                    case 3: if (animator) animator->SetFloat("Speedy", number); break;
                    case 4: if (animator) animator->SetBool("Flag", value > 1); break;
                    case 5: if (animator) animator->SetTrigger("Go"); break;
                    case 6: if (animator) animator->ResetTrigger("Go"); break;
                    case 7: if (animator) animator->Play(states[value + 1], 0, number > 0 ? number / 4 : 0); break;
                    case 8: if (animator) animator->SetEnabled(!animator->Enabled()); break;
                    case 9: if (animator) animator->SetSpeed(number + 1); break;
                    // The game writes animated properties between frames, also the values they already hold.
                    case 10: case 11: a->root->GetTransform()->SetLocalScale(write); break;
                    case 12: case 13: if (target) target->GetTransform()->SetLocalPosition(write); break;
                    case 14: if (target) target->GetTransform()->SetLocalRotation(number * 10); break;
                    case 15: if (target) if (auto* r = target->GetComponent<SpriteRenderer>()) r->SetColor({1, 1, 1, 1}); break;
                    case 16: if (target) if (auto* g = target->GetComponent<CanvasGroup>()) g->SetAlpha(number); break;
                    case 17: if (target) target->SetActive(!target->ActiveSelf()); break;
                    case 18: if (target) if (auto* r = target->GetComponent<SpriteRenderer>()) r->SetSprite(nullptr); break;
                    case 19: if (rare && target) W().Destroy(target); break;  // an animated part goes
                    case 20: if (rare) a->root->SetActive(!a->root->ActiveSelf()); break;
                    case 21: if (animator && rare) animator->Rebind(); break;
                    case 22:
                        if (RectTransform* rt = target ? target->GetTransform()->AsRect() : nullptr)
                            rt->SetAnchoredPosition({number, -number});
                        break;
                    default: break;
                }
            }
        }
        // Handles retired elsewhere, and whole actors gone and made, so the pointers kept must be read again.
        if (chance(5)) W().Destroy(W().CreateGameObject("Passer-by"));
        if (chance(2) && !twins.empty()) {
            const size_t which = static_cast<size_t>(pick(static_cast<int>(twins.size())));
            W().Destroy(twins[which].fast.root.Get());
            W().Destroy(twins[which].full.root.Get());
            twins.erase(twins.begin() + static_cast<std::ptrdiff_t>(which));
        }
        if (twins.size() < 4 || chance(2)) makeTwins();

        world.Step(chance(5) ? 1 + pick(20) : 1);
        for (const Twins& t : twins) {
            ASSERT_EQ(Describe(t.fast), Describe(t.full)) << "frame " << frame;
            ++compared;
            if (t.fast.animator && !t.fast.animator->IsInState("idle")) ++entered;
        }
    }
    // The play went through the states, not just the default one.
    EXPECT_GT(compared, 10000);
    EXPECT_GT(entered, compared / 4);
}

TEST_F(AnimatorShortcuts, AStateWaitingOnItsTransitionsLeavesAtTheExitTimeOrParameterItWaitedFor) {
    Actor a = MakeActor(W(), controller, true);
    Animator& animator = *a.animator;
    // "hurt" (0.3 s) goes to "idle" at its end with Flag set, else to "run" at exit time 2 (0.6 s).
    auto playHurt = [&] {
        a.reactor->hurtEnds = 2;  // its end callback then does nothing
        animator.Play("hurt");
    };
    playHurt();
    world.Step(35);  // 35/60 s: the end is past without Flag, so every try since has failed
    EXPECT_TRUE(animator.IsInState("hurt"));
    world.Step();  // 0.6 s: the exit time it waited for, with no parameter moved
    EXPECT_TRUE(animator.IsInState("run"));

    playHurt();
    world.Step(25);
    animator.SetBool("Flag", true);  // after the failed tries: the end's transition passes now
    world.Step();
    EXPECT_TRUE(animator.IsInState("idle"));

    animator.SetBool("Flag", false);
    playHurt();
    world.Step(25);
    animator.SetBool("Flag", true);
    animator.SetBool("Flag", false);  // and back before the frame: nothing to take
    world.Step();
    EXPECT_TRUE(animator.IsInState("hurt"));
    animator.Play("run");
    world.Step(2);
    animator.SetFloat("Speedy", 0.5f);
    world.Step();
    EXPECT_TRUE(animator.IsInState("run")) << "not greater than 0.5";
    animator.SetFloat("Speedy", 0.75f);
    world.Step();
    EXPECT_TRUE(animator.IsInState("hurt"));
}

TEST_F(AnimatorShortcuts, PlayingAStateAgainAppliesItsHeldKeysAgainAtTheSameClipTime) {
    // "shown" holds its keys at clip time 0: every play stands at the same time as the pose before, and an
    // entry must still put back the sprite and the activation that game code changed in between.
    Actor a = MakeActor(W(), controller, true);
    SpriteRenderer* body = a.Part("Body")->GetComponent<SpriteRenderer>();
    GameObject* fx = a.Part("Fx");
    for (int play = 0; play < 3; ++play) {
        a.animator->Play("shown");
        world.Step();
        ASSERT_TRUE(body->GetSprite()) << "play " << play;
        EXPECT_EQ(body->GetSprite()->ResourcePath(), "Art/Test/b");
        EXPECT_TRUE(fx->ActiveSelf());
        world.Step();
        body->SetSprite(nullptr);
        fx->SetActive(false);
        a.root->GetTransform()->SetLocalScale({3, 3, 3});
        world.Step();
        EXPECT_FALSE(body->GetSprite()) << "a held key is applied once per play";
        EXPECT_EQ(a.root->GetTransform()->GetLocalScale(), (Vector3{1.5f, 1.5f, 1.5f})) << "a held pose is kept up";
    }
}

}  // namespace
