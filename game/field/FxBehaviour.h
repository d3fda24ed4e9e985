#pragma once
/// FxBehaviour: an actor's effect player (heal, guard, hit and standby effects), driven through the animator's
/// "State": -1 stop, 1 heal, 2 guard, 3 hit, 4 standby. The heal and standby clips end with "OnPlayEnd".
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvane {

class FxBehaviour : public Engine::Component {
public:
    static constexpr const char* AnimatorState = "State";
    /// Seconds after PlayGuard at which OnAnimaEnd runs (the guard clip loops until stopped).
    static constexpr float GuardSeconds = 1.5f;

    FxBehaviour();

    void PlayHeal();
    void PlayGuard();
    void StopGuard();
    /// Plays the hit effect from its start, also when the last hit's effect has just played.
    void PlayHit();
    void PlayStandby();
    /// Called by the heal and standby clips when they end: stops the effect and calls OnAnimaEnd.
    void OnPlayEnd();
    void ChangeHitSprite(Engine::SpritePtr sprite);
    /// Sorting order of every sprite of the effect: layer, or layer + 1 for "standby..._1"; finds the hit sprite.
    void InitLayer(int layer);

    /// Called when an effect that ends the actor's act has finished (heal, standby, and guard after 1.5 s).
    std::function<void()> OnAnimaEnd;

    Engine::Animator* GetAnimator() const { return animator.Get(); }
    Engine::SpriteRenderer* HitSpriteRenderer() const { return hitSpriteRenderer.Get(); }

protected:
    void Awake() override;

private:
    void SetState(int value);
    Engine::Routine GuardEnd();
    void CallAnimaEnd();
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SpriteRenderer> hitSpriteRenderer;
};

}  // namespace Korvane
