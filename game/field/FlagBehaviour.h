#pragma once
/// FlagBehaviour: the turn banner ("Your Turn!", "Enemy's Turn!"). "State": 2 slides it in, 1 slides it out.
/// The entrance clip ends with "OnInEnd", which hands the turn over; it may start the text blink ("Blink").
/// The two turn texts are shown in the player's language (text ids "battle.yourTurn", "battle.enemyTurn") and
/// follow a change of language at once; the side the banner hands the turn to is the one the battle named.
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

    /// Shows the text (a turn text in the current language) and plays the entrance.
    void SetText(const std::string& content);
    /// The text id a banner text is shown under; empty for a text without one.
    static std::string TextIdOf(const std::string& content);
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
    void OnEnable() override;
    void OnDisable() override;

private:
    void PostAvailable();
    void ShowContent();
    void ListenForLanguage();
    Engine::Routine BlinkRoutine();
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Animator> animator;
    Engine::RoutineId blinkCor = 0;
    std::string content;     ///< the text as the battle gave it
    int languageHook = 0;
};

}  // namespace Korvane
