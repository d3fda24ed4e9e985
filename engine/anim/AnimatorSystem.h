#pragma once
/// AnimatorSystem: one per World. Ticks every animator in FramePhase::Animation and keeps the controllers and
/// clip files read so far, so that a hundred monsters of one kind share one parsed controller.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Engine {

class Animator;

class AnimatorSystem {
public:
    static constexpr auto phase = FramePhase::Animation;
    explicit AnimatorSystem(World& w) : world(w) {}

    static AnimatorSystem& Of(World& world);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Tick();
    size_t Count() const { return animators.size(); }

    /// A controller resource; nullptr (logged) when it is missing or not JSON.
    AnimatorControllerPtr LoadController(const std::string& path);
    /// A clip file; nullptr when there is none.
    AnimationClipPtr LoadClip(const std::string& path);

private:
    World& world;
    std::vector<Ref<Animator>> animators;
    std::vector<Animator*> resolved;  ///< what `animators` resolved to when HandleReleases() was resolvedAt
    uint64_t resolvedAt = 0;
    std::map<std::string, AnimatorControllerPtr> controllers;
    std::map<std::string, AnimationClipPtr> clips;
};

}  // namespace Engine
