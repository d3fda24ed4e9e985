/*
 * Drives the turn banner from text to handover. SetText stores the battle's wording, shows its
 * translation and starts the entrance; messages then call back into OnInEnd, which sends the
 * banner out and posts which side may act. The stored wording, not the displayed one, decides the
 * side, so language changes can redraw the text freely. Blink is a timed side path that also ends
 * in the exit.
 */
#include "game/field/FlagBehaviour.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "framework/localization/Localization.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"

namespace Korvane {

FlagBehaviour::FlagBehaviour() {
    // The messages arrive by name, so these strings have to match the ones the animation clips
    // send.
    BindMessage("OnInEnd", [this] { OnInEnd(); });
    BindMessage("OnOutEnd", [this] { OnOutEnd(); });
    BindMessage("Blink", [this] { Blink(); });
}

void FlagBehaviour::Awake() {
    text = GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    animator = GetComponent<Engine::Animator>();
}

void FlagBehaviour::OnEnable() { ListenForLanguage(); }

// Also called at each banner: the language table may have been made after the banner was.
void FlagBehaviour::ListenForLanguage() {
    using Korvane::UIFrameWork::Localization;
    Localization* texts = UIFrameWork::UiSingleton<Localization>::Instance();
    // A nonzero hook means already registered; without this check each banner would add another
    // callback.
    if (!texts || languageHook) return;
    Engine::Ref<FlagBehaviour> self(this);
    languageHook = texts->Register([self] {
        if (FlagBehaviour* flag = self.Get()) flag->ShowContent();
    });
}

void FlagBehaviour::OnDisable() {
    using Korvane::UIFrameWork::Localization;
    if (Localization* texts = UIFrameWork::UiSingleton<Localization>::Instance(); texts && languageHook)
        texts->UnRegister(languageHook);
    // Cleared even when the table is gone, so that the next OnEnable or SetText can register
    // again.
    languageHook = 0;
}

// Matches the whole text exactly, so a differently worded banner gets no id and is shown as given.
std::string FlagBehaviour::TextIdOf(const std::string& content) {
    if (content == "Your Turn!") return "battle.yourTurn";
    if (content == "Enemy's Turn!") return "battle.enemyTurn";
    return "";
}

void FlagBehaviour::SetText(const std::string& value) {
    // A blink left from the last banner would send this one out before its entrance ends.
    if (blinkCor) StopRoutine(blinkCor);
    blinkCor = 0;
    content = value;
    ListenForLanguage();
    ShowContent();
    if (Engine::Text* t = text.Get()) t->SetColor(Engine::Color::White());
    // Set last, after the text and its white colour are in place for the entrance.
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, 2);
}

void FlagBehaviour::ShowContent() {
    Engine::Text* t = text.Get();
    if (!t) return;
    const std::string id = TextIdOf(content);
    auto* texts = UIFrameWork::UiSingleton<UIFrameWork::Localization>::Instance();
    // Falls back to the battle's own wording when there is no id, no loaded table or no entry for
    // the id.
    std::optional<std::string> shown = !id.empty() && texts && texts->HasTable() ? texts->GetText(id) : std::nullopt;
    t->SetText(shown.value_or(content));
}

void FlagBehaviour::OnInEnd() {
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, 1);
    PostAvailable();
}

void FlagBehaviour::OnOutEnd() { PostAvailable(); }

void FlagBehaviour::PostAvailable() {
    // The side comes from the battle's own text: the one shown may be in any language.
    if (content.find("Your") != std::string::npos)
        PostBattleMessage<PlayerTurnAvailableEvent>();
    else
        PostBattleMessage<MonsterTurnAvailableEvent>();
}

void FlagBehaviour::Blink() {
    if (blinkCor) StopRoutine(blinkCor);
    blinkCor = StartRoutine(BlinkRoutine());
}

Engine::Routine FlagBehaviour::BlinkRoutine() {
    auto colour = [this](Engine::Color c) {
        if (Engine::Text* t = text.Get()) t->SetColor(c);
    };
    // Waits come before the colour changes: with 0.3 s steps the text is yellow at 0.3, white at
    // 0.6, yellow at 0.9, and white at 1.2 s, when the banner leaves.
    co_await Engine::Wait::Seconds(blinkTime);
    colour(BlinkYellow);
    co_await Engine::Wait::Seconds(blinkTime);
    colour(Engine::Color::White());
    co_await Engine::Wait::Seconds(blinkTime);
    colour(BlinkYellow);
    co_await Engine::Wait::Seconds(blinkTime);
    colour(Engine::Color::White());
    // The routine is about to finish, so its id is dropped and a later SetText or Blink does not
    // try to stop it.
    blinkCor = 0;
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, 1);
}

}  // namespace Korvane
