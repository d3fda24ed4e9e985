#pragma once
/// HintBehaviour: a monster's hint bubble, shown during the player's turn before the monster stands by. It
/// reappears 4 s after each showing ends until hidden. "State": 1 show, 2 hide; the clip ends with "OnHintEnd".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvane {

class HintBehaviour : public Engine::Component {
public:
    static constexpr const char* AnimatorState = "State";
    static constexpr float ShowDelay = 4.0f;

    HintBehaviour();

    /// Starts the delayed show (again, if one was waiting).
    void ShowHint();
    /// Stops the delayed show and hides the bubble.
    void HideHint();
    /// Called by the bubble's clip when it ends.
    void OnHintEnd();

    bool NeedShow() const { return needShow; }
    bool ShowPending() const { return hintCor != 0; }

protected:
    void Awake() override;

private:
    void StartDelayedShow();
    void StopDelayedShow();
    Engine::Routine DelayedShow();
    void SetState(int value);
    Engine::Ref<Engine::Animator> animator;
    bool needShow = false;
    Engine::RoutineId hintCor = 0;
};

}  // namespace Korvane
