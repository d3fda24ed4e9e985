/*
 * Shows a hint bubble repeatedly with a pause before each showing. ShowHint starts a delayed show,
 * the clip's end message leads to OnHintEnd, and that queues the next one while needShow holds.
 * HideHint breaks the cycle.
 */
#include "game/field/HintBehaviour.h"

#include "engine/core/GameObject.h"

namespace Korvane {

HintBehaviour::HintBehaviour() { BindMessage("OnHintEnd", [this] { OnHintEnd(); }); }

void HintBehaviour::Awake() { animator = GetComponent<Engine::Animator>(); }

void HintBehaviour::SetState(int value) {
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, value);
}

void HintBehaviour::ShowHint() {
    needShow = true;
    StartDelayedShow();
}

void HintBehaviour::HideHint() {
    StopDelayedShow();
    SetState(2);
    // With this cleared, an end message that still arrives from the clip does not queue another
    // show.
    needShow = false;
}

void HintBehaviour::OnHintEnd() {
    SetState(2);
    if (needShow) StartDelayedShow();
}

void HintBehaviour::StartDelayedShow() {
    // One waiting show at a time, so repeated calls do not stack up showings.
    StopDelayedShow();
    hintCor = StartRoutine(DelayedShow());
}

void HintBehaviour::StopDelayedShow() {
    if (hintCor != 0) StopRoutine(hintCor);
    hintCor = 0;
}

Engine::Routine HintBehaviour::DelayedShow() {
    co_await Engine::Wait::Seconds(ShowDelay);
    // Cleared before showing, so ShowPending reports only a show still waiting.
    hintCor = 0;
    SetState(1);
}

}  // namespace Korvane
