/*
 * Plays an actor's effects by writing the animator's "State" and reports their end through
 * OnAnimaEnd. Heal and standby finish when their clip sends "OnPlayEnd", guard after a fixed wait,
 * and a hit reports nothing from here. Sprites are told apart by their object names, which also
 * decide the drawing order.
 */
#include "game/field/FxBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Korvane {

namespace {
constexpr const char* HitState = "hit";

// The size test comes first because the unsigned subtraction would wrap round for a string shorter
// than the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

FxBehaviour::FxBehaviour() { BindMessage("OnPlayEnd", [this] { OnPlayEnd(); }); }

void FxBehaviour::Awake() {
    animator = GetComponent<Engine::Animator>();
    // Inactive children are searched too; if several names contain "hit", the last one found is
    // kept.
    for (Engine::SpriteRenderer* sr : GetGameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (sr->GetGameObject()->Name().find("hit") != std::string::npos) hitSpriteRenderer = sr;
}

void FxBehaviour::SetState(int value) {
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, value);
}

void FxBehaviour::PlayHeal() { SetState(1); }

void FxBehaviour::PlayGuard() {
    SetState(2);
    StartRoutine(GuardEnd());
}

Engine::Routine FxBehaviour::GuardEnd() {
    // The end is reported by time because the guard clip loops; State stays 2 until StopGuard or
    // another effect changes it.
    co_await Engine::Wait::Seconds(GuardSeconds);
    CallAnimaEnd();
}

void FxBehaviour::StopGuard() { SetState(-1); }

void FxBehaviour::PlayHit() {
    SetState(3);
    // "State" is already 3 after an earlier hit, which would not enter the state again: restart it.
    if (Engine::Animator* a = animator.Get(); a && a->GetController() && a->GetController()->FindState(HitState) >= 0)
        a->Play(HitState, 0, 0);
}

void FxBehaviour::PlayStandby() { SetState(4); }

void FxBehaviour::OnPlayEnd() {
    // Stopped before the callback runs, so an effect the callback starts is not overwritten with
    // -1.
    SetState(-1);
    CallAnimaEnd();
}

void FxBehaviour::CallAnimaEnd() {
    if (!OnAnimaEnd) return;
    // Copied: the callback may set a new OnAnimaEnd.
    auto callback = OnAnimaEnd;
    callback();
}

void FxBehaviour::ChangeHitSprite(Engine::SpritePtr sprite) {
    if (auto* sr = hitSpriteRenderer.Get()) sr->SetSprite(std::move(sprite));
}

void FxBehaviour::InitLayer(int layer) {
    for (Engine::SpriteRenderer* sr : GetGameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        const std::string& name = sr->GetGameObject()->Name();
        // With layer 5, "standby_a_1" is drawn at 6, while "standby_a" and "hit_1" stay at 5.
        const bool standbyTop = name.find("standby") != std::string::npos && EndsWith(name, "_1");
        sr->SetSortingOrder(standbyTop ? layer + 1 : layer);
        if (name.find("hit") != std::string::npos) hitSpriteRenderer = sr;
    }
}

}  // namespace Korvane
