// Animator controllers and their clips: any JSON read as a controller, and as a clip (wrapped in a one-state
// controller), then played on a small object tree for a few frames while its parameters change. Bad parts are
// logged and left out; nothing may crash or throw.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Play(const Engine::AnimatorControllerPtr& controller) {
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 30.0;
    config.assetsRoot = Fuzz::AssetsDir();
    config.seed = 1;
    Engine::World world(config);
    // Curves may name these paths (and others that are not there).
    Engine::GameObject* root = world.CreateGameObject("Root");
    root->AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject* a = world.CreateGameObject("a", root->GetTransform());
    a->AddComponent<Engine::SpriteRenderer>();
    world.CreateGameObject("b", a->GetTransform());
    world.CreateGameObject("heal", root->GetTransform());
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    for (int frame = 0; frame < 8; ++frame) {
        world.Step(config.fixedDelta);
        // Every parameter the controller declares gets moved, so its transitions are taken.
        for (const Engine::AnimatorParameter& p : controller->parameters) {
            animator->SetInteger(p.name, frame);
            animator->SetBool(p.name, frame % 2 == 0);
            animator->SetFloat(p.name, static_cast<float>(frame) * 0.5f);
            animator->SetTrigger(p.name);
        }
        if (frame == 4 && !controller->states.empty()) animator->Play(controller->states.back().name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    const auto json = Fuzz::ParseJson(data, size);
    if (!json) return 0;
    const auto noFiles = [](const std::string&) -> Engine::AnimationClipPtr { return nullptr; };
    Play(Engine::AnimatorController::Parse(*json, "fuzz", noFiles));
    const Engine::Json wrapped = {{"states", Engine::Json::array({{{"name", "s"}, {"clip", *json}}})}};
    Play(Engine::AnimatorController::Parse(wrapped, "fuzz", noFiles));
    (void)Engine::AnimationClip::Parse(*json, "clip", "fuzz");
    return 0;
}
