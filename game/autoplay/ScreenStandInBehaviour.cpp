#include "game/autoplay/ScreenStandInBehaviour.h"

#include <string>

#include "framework/core/UIComponentProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

void ScreenStandInBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("resultPause"); it != fields.end() && it->is_number()) ResultPause = it->get<float>();
    if (auto it = fields.find("pressForPlayer"); it != fields.end() && it->is_boolean())
        PressForPlayer = it->get<bool>();
}

bool ScreenStandInBehaviour::PressesForPlayer() const { return PressForPlayer && !AutoplayBot::Playing(); }

void ScreenStandInBehaviour::Update() {
    // The UI root comes with the facade's home run (and again with each scene); the home overlay opens then.
    if (!Register()) return;
    if (PressesForPlayer()) StartRoutine(PressStartWhenReady());
}

bool ScreenStandInBehaviour::Register() {
    auto* center = UIFrameWork::UIComponentProvider::ViewEventCenter();
    if (!center || uiHandlers.RegisteredWith(center)) return false;
    uiHandlers.Clear();
    for (const char* key : {UiEvents::StageClearBack.Name(), UiEvents::StageFailBack.Name()})
        uiHandlers.Register(key, this, &ScreenStandInBehaviour::OnBack, std::string("stand-in ") + key, center);
    return true;
}

void ScreenStandInBehaviour::PressStart() {
    if (!PressesForPlayer()) return;
    ++startsPressed;
    UiEvents::BattleEnter.Raise();
}

Engine::Routine ScreenStandInBehaviour::PressStartWhenReady() {
    // The boot is done once the player stands and the stage's first monster is there.
    co_await Engine::Wait::Until([] {
        IPlayerCenter* players = ComponentProvider::PlayerCenter();
        IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
        return players && players->GetCurPlayer() && monsters && monsters->GetCurMonster();
    });
    PressStart();
}

Engine::Routine ScreenStandInBehaviour::PressAfterPause() {
    co_await Engine::Wait::Seconds(ResultPause);
    PressStart();
}

Engine::Task<> ScreenStandInBehaviour::OnBack() {
    // Back leaves the person on the home overlay, whose start button resumes the battle.
    if (PressesForPlayer()) StartRoutine(PressAfterPause());
    return Engine::Tasks::CompletedTask();
}

}  // namespace Korvane
