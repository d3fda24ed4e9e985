// Frame cost of motion: 1,000 running tweens (simple moves and looping sequences) and 100 animators switching
// states through their "State" parameter, alone and together. The time column is microseconds per frame.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace {

using namespace Engine;

// A monster-like controller: a breathing idle loop, a hurt with a squash, a flash and an end callback.
const char* const controllerJson = R"({
  "parameters": [ { "name": "State", "type": "int" } ],
  "states": [
    { "name": "idle", "clip": { "length": 1.6, "loop": true,
        "curves": [ { "property": "scale", "ease": "InOutSine",
                      "keys": [ { "time": 0, "value": 1 }, { "time": 0.8, "value": 1.03 }, { "time": 1.6, "value": 1 } ] },
                    { "path": "Shadow", "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 1.6, "value": 0.8 } ] } ],
        "events": [ { "time": 0.8, "function": "OnBreath" } ] } },
    { "name": "hurt", "clip": { "length": 0.3,
        "curves": [ { "property": "scale", "keys": [ { "time": 0, "value": [1, 1, 1], "ease": "OutQuad" },
                                                     { "time": 0.15, "value": [1.15, 0.85, 1] }, { "time": 0.3, "value": 1 } ] },
                    { "property": "color", "keys": [ { "time": 0, "value": "#E0484F" }, { "time": 0.3, "value": "#FFFFFF" } ] },
                    { "path": "Shadow", "property": "position.x", "keys": [ { "time": 0, "value": 0 }, { "time": 0.3, "value": 0.1 } ] } ],
        "events": [ { "time": 0.3, "function": "OnHurtEnd" } ] },
      "transitions": [ { "to": "idle", "conditions": [ { "parameter": "State", "value": 11 } ] } ] }
  ],
  "anyState": [ { "to": "hurt", "conditions": [ { "parameter": "State", "value": 10 } ] } ]
})";

// Keeps the controller going round its two states. Update sets State to 10, the anyState condition
// for hurt; the hurt clip raises OnHurtEnd at 0.3 s, and the handler bound in Awake sets State to
// 11, which is the condition for hurt to return to idle.
class Monster : public Component {
public:
    int hits = 0;

protected:
    // The bound names must match the "function" strings in controllerJson. Without the OnHurtEnd
    // handler State would stay at 10 and the condition back to idle would not be met.
    void Awake() override {
        animator = GetComponent<Animator>();
        BindMessage("OnHurtEnd", [this] { animator->SetInteger("State", 11); });
        BindMessage("OnBreath", [this] { ++breaths; });
    }
    // The frame is counted before the test, so the first hit falls on frame 30 and not on the
    // first frame.
    void Update() override {
        // Every monster is hit about twice a second, each on its own beat.
        if (++frame % 30 == hits % 7) {
            ++hits;
            // Must stay equal to the value in the controller's anyState condition.
            animator->SetInteger("State", 10);
        }
    }

private:
    // Null until Awake has run; the message handlers and Update use it unchecked, so the object
    // must carry an Animator.
    Animator* animator = nullptr;
    int frame = 0;
    int breaths = 0;
};

// Owns the world for one benchmark run, stepped at a sixtieth of a second unless told otherwise,
// so the motion per frame does not depend on how fast the machine is.
struct Scene {
    explicit Scene(double step = 1.0 / 60.0) : world(WorldConfig{step, "", "", 1}) {}
    World world;

    // Gives each tween an object of its own. With a count of 1,000, 200 objects get a sequence of
    // four moves and 800 a single move; both kinds loop without end, so the load does not fade
    // while the loop is being timed.
    void AddTweens(int count) {
        for (int i = 0; i < count; ++i) {
            Transform* t = world.CreateGameObject("t")->GetTransform();
            // Runs from 0 to 1.6 in steps of 0.1 and varies both target and duration, so the moves
            // do not all turn round on the same frame. For i = 18, f is 0.1: the move goes to x =
            // 1.1 in 0.6 s.
            const float f = static_cast<float>(i % 17) * 0.1f;
            if (i % 5 == 0) {
                // A fifth are looping sequences: a shake of four moves, as the monster's shock.
                Sequence::Create()
                    .Append(Tween::LocalMoveY(t, 0.3f, 0.1f))
                    .Append(Tween::LocalMoveY(t, 0.0f, 0.1f))
                    .Append(Tween::LocalMoveY(t, -0.3f, 0.1f))
                    .Append(Tween::LocalMoveY(t, 0.0f, 0.1f))
                    .SetLoops(-1);
            } else {
                Tween::LocalMove(t, {1 + f, 2, 0}, 0.5f + f).SetEase(Ease::OutQuint).SetLoops(-1, LoopType::Yoyo);
            }
        }
    }
    // Builds the objects that the clips in controllerJson expect: a sprite for the color curve,
    // and a child called "Shadow" with its own sprite for the curves that name that path.
    void AddAnimators(int count) {
        // Parsed once and handed to every animator, so parsing stays out of the per-object work
        // and out of the timed loop.
        auto controller = AnimatorController::Parse(Json::parse(controllerJson), "bench", nullptr);
        for (int i = 0; i < count; ++i) {
            GameObject* go = world.CreateGameObject("m");
            go->AddComponent<SpriteRenderer>();
            world.CreateGameObject("Shadow", go->GetTransform())->AddComponent<SpriteRenderer>();
            auto* animator = go->AddComponent<Animator>();
            animator->SetController(controller);
            // Added after the Animator, which Monster's Awake looks up on the same object.
            go->AddComponent<Monster>();
        }
    }
};

void BM_Tweens(benchmark::State& state) {
    Scene scene;
    scene.AddTweens(static_cast<int>(state.range(0)));
    // One step before timing takes the first frame's set-up out of the figures; the other
    // benchmarks here do the same.
    scene.world.Step();
    for (auto _ : state) scene.world.Step();
    // Read after the loop, so it reports the tweens that are still active at the end of the run.
    state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Animators(benchmark::State& state) {
    Scene scene;
    scene.AddAnimators(static_cast<int>(state.range(0)));
    scene.world.Step();
    for (auto _ : state) scene.world.Step();
}
BENCHMARK(BM_Animators)->Arg(100)->Unit(benchmark::kMicrosecond);

// Uses the same counts as the two benchmarks above, so its time can be set against the sum of
// theirs.
void BM_TweensAndAnimators(benchmark::State& state) {
    Scene scene;
    scene.AddTweens(1000);
    scene.AddAnimators(100);
    scene.world.Step();
    for (auto _ : state) scene.world.Step();
}
BENCHMARK(BM_TweensAndAnimators)->Unit(benchmark::kMicrosecond);

// The floor for the others: 1,100 objects without added components, one for each of the 1,000
// tweened objects and 100 animators.
void BM_EmptyFrame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1100; ++i) scene.world.CreateGameObject("o");
    scene.world.Step();
    for (auto _ : state) scene.world.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
