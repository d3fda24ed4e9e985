#include "game/autoplay/ScreenStandInBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "framework/core/UIComponentProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/data/DataCache.h"
#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

namespace {

void PlayStageSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayStageSound(name);
}
// The stand-in's buttons raise what the real ones will.
void Press(const std::string& button) { UIFrameWork::UIComponentProvider::RaiseUiEvent(button); }

}  // namespace

void ScreenStandInBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("resultPause"); it != fields.end() && it->is_number()) ResultPause = it->get<float>();
    if (auto it = fields.find("pressForPlayer"); it != fields.end() && it->is_boolean())
        PressForPlayer = it->get<bool>();
}

const Config::StageInfo* ScreenStandInBehaviour::CurrentStage() {
    DataCache* data = DataCache::Instance();
    if (!data || data->StageConfigs.empty()) return nullptr;
    if (const Config::StageInfo* stage = data->FindStageByLevel(data->PlayerInfo.StageLevel)) return stage;
    return &data->StageConfigs.back();
}

void ScreenStandInBehaviour::ApplyStageInfo() {
    const Config::StageInfo* stage = CurrentStage();
    if (!stage) return;
    stageMaxMonsterNum = static_cast<int>(stage->Monsters.size());
    // Every way into a stage (boot, stage gained, stage repeated) starts at its first monster.
    stageCurProgressNum = 1;
    if (LoopMapBehaviour* map = loopMap.Get()) map->SetSprite(Engine::Sprites::Load("Art/BackGround/" + stage->Scene));
}

void ScreenStandInBehaviour::Awake() { loopMap = Engine::World::Current().FindObjectOfType<LoopMapBehaviour>(true); }

bool ScreenStandInBehaviour::PressesForPlayer() const { return PressForPlayer && !AutoplayBot::Playing(); }

void ScreenStandInBehaviour::Update() {
    // The UI root comes with the facade's home run (and again with each scene); the home overlay opens then.
    if (!Register()) return;
    ApplyStageInfo();
    // The home overlay is up with its start button; the title screen before it does not exist yet.
    if (PressesForPlayer()) StartRoutine(PressStartWhenReady());
}

// ---- the screens' events ---------------------------------------------------------------------------------

bool ScreenStandInBehaviour::Register() {
    auto* center = UIFrameWork::UIComponentProvider::ViewEventCenter();
    if (!center || uiHandlers.RegisteredWith(center)) return false;
    uiHandlers.Clear();
    using S = ScreenStandInBehaviour;
    auto apply = [&](const char* key, Engine::Task<> (S::*method)()) {
        uiHandlers.Register(key, this, method, std::string("stand-in ") + key, center);
    };
    apply(UiEvents::BattleEnter.Name(), &S::OnBattleStart);
    apply(UiEvents::BattleGainProgress.Name(), &S::OnProgressGain);
    apply(UiEvents::StageClearEnter.Name(), &S::EnterStageClear);
    apply(UiEvents::StageClearContinue.Name(), &S::ContinueStageClear);
    apply(UiEvents::StageClearBack.Name(), &S::CloseStageClear);
    apply(UiEvents::StageFailEnter.Name(), &S::EnterStageFail);
    apply(UiEvents::StageFailContinue.Name(), &S::ContinueStageFail);
    apply(UiEvents::StageFailBack.Name(), &S::CloseStageFail);
    return true;
}

Engine::Routine ScreenStandInBehaviour::PressStartWhenReady() {
    // The boot is done once the player stands and the stage's first monster is there.
    co_await Engine::Wait::Until([] {
        IPlayerCenter* players = ComponentProvider::PlayerCenter();
        IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
        return players && players->GetCurPlayer() && monsters && monsters->GetCurMonster();
    });
    if (PressesForPlayer()) Press(UiEvents::BattleEnter);
}

Engine::Routine ScreenStandInBehaviour::PressAfterPause(std::string button) {
    co_await Engine::Wait::Seconds(ResultPause);
    if (PressesForPlayer()) Press(button);
}

bool ScreenStandInBehaviour::CloseResult(const char* result, const char* button) {
    if (openResult != result) {
        Engine::Log::Warning(std::string("ScreenStandIn: ") + result + "." + button + " with no " + result +
                             " screen open");
        return false;
    }
    openResult.clear();
    return true;
}

Engine::Task<> ScreenStandInBehaviour::OnBattleStart() {
    PostBattleMessage<PlayerTurnStartEvent>();
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::OnProgressGain() {
    if (stageCurProgressNum < stageMaxMonsterNum) {
        ++stageCurProgressNum;
        if (LoopMapBehaviour* map = loopMap.Get()) map->Move();
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::EnterStageClear() {
    PlayStageSound("clear");
    openResult = "stageClear";
    if (PressesForPlayer()) StartRoutine(PressAfterPause(UiEvents::StageClearContinue));
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::ContinueStageClear() {
    if (CloseResult("stageClear", "continue")) {
        if (DataCache* data = DataCache::Instance()) data->GetNextStage();
        ApplyStageInfo();
        PostBattleMessage<StageGainEvent>();
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::CloseStageClear() {
    if (CloseResult("stageClear", "back")) {
        if (DataCache* data = DataCache::Instance()) data->GetNextStage();
        ApplyStageInfo();
        if (IBulletCenter* bullets = ComponentProvider::BulletCenter()) bullets->ReloadBulletAutomatically();
        // Back on the home overlay: the battle goes on when its start button is pressed.
        if (PressesForPlayer()) StartRoutine(PressAfterPause(UiEvents::BattleEnter));
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::EnterStageFail() {
    PlayStageSound("fail");
    openResult = "stageFail";
    if (PressesForPlayer()) StartRoutine(PressAfterPause(UiEvents::StageFailContinue));
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::ContinueStageFail() {
    if (CloseResult("stageFail", "continue")) {
        ApplyStageInfo();
        PostBattleMessage<StageRepeatEvent>();
        PostBattleMessage<PlayerTurnStartEvent>();
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::CloseStageFail() {
    if (CloseResult("stageFail", "back")) {
        ApplyStageInfo();
        PostBattleMessage<StageRepeatEvent>();
        if (PressesForPlayer()) StartRoutine(PressAfterPause(UiEvents::BattleEnter));
    }
    return Engine::Tasks::CompletedTask();
}

}  // namespace Korvane
