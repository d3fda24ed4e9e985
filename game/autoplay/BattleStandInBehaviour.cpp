/*
 * Plays the part of the battle and result screens by turning UI events into battle events. Awake
 * finds the map and registers four handlers with the view event centre; the handlers act at once
 * or, for a stage result, start a routine that waits ResultPause seconds before continuing.
 * ApplyStageInfo sets the step count and the current step together, on entry and after each
 * result, and OnProgressGain advances the step in between.
 */
#include "game/autoplay/BattleStandInBehaviour.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/field/LoopMapBehaviour.h"

namespace Korvane {

using UIFrameWork::UiEventHandler;

namespace {
void Post(EventMessagePtr msg) {
    // With no event manager the message is dropped without an error.
    if (EventManager* bus = EventManager::Instance()) bus->QueueMessage(std::move(msg));
}
void PlayStageSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayStageSound(name);
}
}  // namespace

void BattleStandInBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    // A missing key or a value of another JSON type keeps the field's default: 2 is read as 2.0,
    // while the string "2" is ignored.
    if (auto it = fields.find("resultPause"); it != fields.end() && it->is_number()) ResultPause = it->get<float>();
    if (auto it = fields.find("autoEnter"); it != fields.end() && it->is_boolean()) AutoEnter = it->get<bool>();
}

const Config::StageInfo* BattleStandInBehaviour::CurrentStage() {
    DataCache* data = DataCache::Instance();
    if (!data || data->StageConfigs.empty()) return nullptr;
    if (const Config::StageInfo* stage = data->FindStageByLevel(data->PlayerInfo.StageLevel)) return stage;
    // This points into the cache's own table, so use the result at once and do not keep it across
    // a change to StageConfigs.
    return &data->StageConfigs.back();
}

void BattleStandInBehaviour::ApplyStageInfo() {
    const Config::StageInfo* stage = CurrentStage();
    if (!stage) return;
    // One step per monster, so a stage with three monsters has steps 1 to 3.
    stageMaxMonsterNum = static_cast<int>(stage->Monsters.size());
    // Every way into a stage (boot, stage gained, stage repeated) starts at its first monster.
    stageCurProgressNum = 1;
    if (LoopMapBehaviour* map = loopMap.Get()) map->SetSprite(Engine::Sprites::Load("Art/BackGround/" + stage->Scene));
}

void BattleStandInBehaviour::Awake() {
    // The UI event queue lives in the UI root's centres; the battle raises its events there from its first frame.
    UIFrameWork::UIRoot::Init();
    loopMap = Engine::World::Current().FindObjectOfType<LoopMapBehaviour>(true);
    Register(true);
}

void BattleStandInBehaviour::Start() {
    if (!AutoEnter) return;
    // The component is passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, while captures would die with the temporary lambda at the first suspension.
    StartRoutine([](BattleStandInBehaviour* self) -> Engine::Routine {
        // The boot is done once the player stands and the stage's first monster is there.
        co_await Engine::Wait::Until([] {
            IPlayerCenter* players = ComponentProvider::PlayerCenter();
            IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
            return players && players->GetCurPlayer() && monsters && monsters->GetCurMonster();
        });
        self->ApplyStageInfo();
        if (auto* center = UIFrameWork::UIComponentProvider::ViewEventCenter()) center->TriggerUiEvent("battle.enter");
    }(this));
}

void BattleStandInBehaviour::OnDestroy() { Register(false); }

void BattleStandInBehaviour::Register(bool on) {
    auto* center = UIFrameWork::UIComponentProvider::ViewEventCenter();
    // A repeated call with the same value does nothing, so no handler is added twice or removed
    // without having been added.
    if (!center || registered == on) return;
    auto apply = [&](const char* key, Engine::Task<> (BattleStandInBehaviour::*method)()) {
        // Adding and removing build the handler from the same object, method and label, so removal
        // presents the binding that was registered.
        const UiEventHandler handler = UiEventHandler::Bind(this, method, std::string("stand-in ") + key);
        if (on)
            center->RegisterUiEventHandler(key, handler);
        else
            center->UnRegisterUiEventHandler(key, handler);
    };
    apply("battle.enter", &BattleStandInBehaviour::OnBattleStart);
    apply("battle.gainProgress", &BattleStandInBehaviour::OnProgressGain);
    apply("stageClear.enter", &BattleStandInBehaviour::EnterStageClear);
    apply("stageFail.enter", &BattleStandInBehaviour::EnterStageFail);
    registered = on;
}

Engine::Task<> BattleStandInBehaviour::OnBattleStart() {
    Post(std::make_shared<PlayerTurnStartEvent>());
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> BattleStandInBehaviour::OnProgressGain() {
    // At the last step nothing changes: with three monsters the step goes 1, 2, 3, and a further
    // event neither counts nor scrolls.
    if (stageCurProgressNum < stageMaxMonsterNum) {
        ++stageCurProgressNum;
        if (LoopMapBehaviour* map = loopMap.Get()) map->Move();
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> BattleStandInBehaviour::EnterStageClear() {
    ++stagesCleared;
    PlayStageSound("clear");
    // The pause runs in its own routine, so the task returned to the event centre is already
    // complete and does not hold it up.
    StartRoutine([](BattleStandInBehaviour* self) -> Engine::Routine {
        co_await Engine::Wait::Seconds(self->ResultPause);
        self->ContinueStageClear();
    }(this));
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> BattleStandInBehaviour::EnterStageFail() {
    ++stagesFailed;
    PlayStageSound("fail");
    StartRoutine([](BattleStandInBehaviour* self) -> Engine::Routine {
        co_await Engine::Wait::Seconds(self->ResultPause);
        self->ContinueStageFail();
    }(this));
    return Engine::Tasks::CompletedTask();
}

void BattleStandInBehaviour::ContinueStageClear() {
    // ApplyStageInfo reads the stored level, so the move to the next stage has to come first.
    if (DataCache* data = DataCache::Instance()) data->GetNextStage();
    ApplyStageInfo();
    // No turn start is posted here: the controller answers StageGainEvent with a delayed monster
    // creation, which raises "battle.enter", and OnBattleStart then posts the turn start.
    Post(std::make_shared<StageGainEvent>());
}

void BattleStandInBehaviour::ContinueStageFail() {
    // The stored level is untouched, so the same stage is applied again and its step returns to 1.
    ApplyStageInfo();
    Post(std::make_shared<StageRepeatEvent>());
    Post(std::make_shared<PlayerTurnStartEvent>());
}

}  // namespace Korvane
