/*
 * Runs a world's animators in the order they were added, all with one clock reading, and keeps
 * parsed controllers and clips by path. Two lists move in step: the guarded references, and plain
 * pointers resolved from them, which are used until the handle-release counter moves. Parsing a
 * controller calls back into the clip loader, so controllers naming the same clip file share it.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/HandleReleases.h"
#include "engine/core/Log.h"
#include "engine/tween/PerWorld.h"

namespace Engine {

AnimatorSystem& AnimatorSystem::Of(World& world) { return PerWorld<AnimatorSystem>::Of(world); }

void AnimatorSystem::Add(Animator* animator) {
    animators.emplace_back(animator);
    resolved.push_back(animator);
}

// Compacts both lists in one pass, also dropping entries whose Ref no longer resolves. Each kept
// pointer was just read from its Ref, so the cache counts as fresh afterwards.
void AnimatorSystem::Remove(Animator* animator) {
    size_t kept = 0;
    for (size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i].Get();
        if (!a || a == animator) continue;
        animators[kept] = animators[i];
        resolved[kept] = a;
        ++kept;
    }
    animators.resize(kept);
    resolved.resize(kept);
    resolvedAt = HandleReleases();
}

void AnimatorSystem::Tick() {
    const double now = world.GetClock().Time();
    // Index loop: an animator made by an event joins this pass.
    for (size_t i = 0; i < animators.size(); ++i) {
        // The Refs are read again only once a handle was retired (at a destruction flush, as a rule).
        if (const uint64_t releases = HandleReleases(); releases != resolvedAt) {
            // Checked for each animator, since one animator's Tick may retire a handle that a
            // later entry still points to.
            for (size_t j = 0; j < animators.size(); ++j) resolved[j] = animators[j].Get();
            resolvedAt = releases;
        }
        Animator* animator = resolved[i];
        if (!animator || animator->IsDoomed() || !animator->IsActiveAndEnabled()) continue;
        animator->Tick(now);
    }
}

AnimatorControllerPtr AnimatorSystem::LoadController(const std::string& path) {
    if (auto it = controllers.find(path); it != controllers.end()) return it->second;
    auto json = world.GetResources().LoadJson(path);
    // A miss is not cached, so the next call looks for the resource again.
    if (!json) {
        Log::Error("Animator controller not found: " + path);
        return nullptr;
    }
    auto controller = AnimatorController::Parse(*json, path, [this](const std::string& clip) { return LoadClip(clip); });
    controllers[path] = controller;
    return controller;
}

AnimationClipPtr AnimatorSystem::LoadClip(const std::string& path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    auto json = world.GetResources().LoadJson(path);
    if (!json) return nullptr;
    const size_t slash = path.rfind('/');
    // "Animation/Clips/SlimeHurt" gives the name "SlimeHurt"; the cache key stays the full path,
    // which keeps equal names in different folders apart.
    auto clip = AnimationClip::Parse(*json, slash == std::string::npos ? path : path.substr(slash + 1), path);
    clips[path] = clip;
    return clip;
}

}  // namespace Engine
