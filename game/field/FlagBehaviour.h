#pragma once
/// FlagBehaviour: the turn banner ("Your Turn!", "Enemy's Turn!"). "State": 2 slides it in, 1 slides it out.
/// The entrance clip ends with "OnInEnd", which hands the turn over; it may start the text blink ("Blink").
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Korvane {

class FlagBehaviour : public Engine::Component {
public:
    static constexpr const char* AnimatorState = "State";
    static constexpr float blinkTime = 0.3f;
    static constexpr Engine::Color BlinkYellow{1, 0.92156863f, 0.015686275f, 1};

    FlagBehaviour();

    /// Shows the text and plays the entrance.
    void SetText(const std::string& content);
    /// End of the entrance: the banner leaves, and the side named by the text may act.
    void OnInEnd();
    /// End of the exit: posts the same message as OnInEnd. The shipped clips do not call it, so that one
    /// "available" message follows each banner.
    void OnOutEnd();
    /// Starts the text blink (yellow, white, yellow, white), which ends by sending the banner out.
    void Blink();

    Engine::Text* GetText() const { return text.Get(); }

protected:
    void Awake() override;

private:
    void PostAvailable();
    Engine::Routine BlinkRoutine();
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Animator> animator;
    Engine::RoutineId blinkCor = 0;
};

}  // namespace Korvane
