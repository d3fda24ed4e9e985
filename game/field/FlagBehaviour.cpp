#include "game/field/FlagBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"

namespace Korvane {

FlagBehaviour::FlagBehaviour() {
    BindMessage("OnInEnd", [this] { OnInEnd(); });
    BindMessage("OnOutEnd", [this] { OnOutEnd(); });
    BindMessage("Blink", [this] { Blink(); });
}

void FlagBehaviour::Awake() {
    text = GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    animator = GetComponent<Engine::Animator>();
}

void FlagBehaviour::SetText(const std::string& content) {
    // A blink left from the last banner would send this one out before its entrance ends.
    if (blinkCor) StopRoutine(blinkCor);
    blinkCor = 0;
    if (Engine::Text* t = text.Get()) {
        t->SetText(content);
        t->SetColor(Engine::Color::White());
    }
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, 2);
}

void FlagBehaviour::OnInEnd() {
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, 1);
    PostAvailable();
}

void FlagBehaviour::OnOutEnd() { PostAvailable(); }

void FlagBehaviour::PostAvailable() {
    const Engine::Text* t = text.Get();
    if (t && t->GetText().find("Your") != std::string::npos)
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
    co_await Engine::Wait::Seconds(blinkTime);
    colour(BlinkYellow);
    co_await Engine::Wait::Seconds(blinkTime);
    colour(Engine::Color::White());
    co_await Engine::Wait::Seconds(blinkTime);
    colour(BlinkYellow);
    co_await Engine::Wait::Seconds(blinkTime);
    colour(Engine::Color::White());
    blinkCor = 0;
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, 1);
}

}  // namespace Korvane
