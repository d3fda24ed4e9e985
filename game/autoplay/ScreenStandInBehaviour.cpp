#include "game/autoplay/ScreenStandInBehaviour.h"

#include <memory>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/data/DataCache.h"
#include "game/data/GuidePatterns.h"
#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/field/FlagBehaviour.h"
#include "game/interface/ComponentProvider.h"

namespace Korvane {

namespace {

constexpr const char* kUpperCanvasTag = "UIUpperCanvas";
constexpr const char* kFlagTemplate = "Prefab/UI/Flag";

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

// ---- the facade ------------------------------------------------------------------------------------------

Engine::Task<void> ScreenStandInBehaviour::ShowHomeUI() {
    UIFrameWork::UIRoot::Init();
    Register();
    ApplyStageInfo();
    // The home overlay is up with its start button; the title screen before it does not exist yet.
    if (PressesForPlayer()) StartRoutine(PressStartWhenReady());
    return Engine::Tasks::CompletedTask();
}

Engine::Task<void> ScreenStandInBehaviour::ShowOffline() { return Engine::Tasks::CompletedTask(); }

FlagBehaviour* ScreenStandInBehaviour::Flag() const { return flag.Get(); }

void ScreenStandInBehaviour::ShowFlag(const std::string& text) {
    FlagBehaviour* bhv = flag.Get();
    if (!bhv) bhv = MakeFlag();
    if (bhv) bhv->SetText(text);
}

FlagBehaviour* ScreenStandInBehaviour::MakeFlag() {
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* canvas = world.FindWithTag(kUpperCanvasTag);
    if (!canvas) {
        // The game scene has the upper canvas; elsewhere the banner brings its own, drawn above everything as
        // the upper canvas is.
        canvas = world.CreateGameObject(kUpperCanvasTag, nullptr, true);
        canvas->SetTag(kUpperCanvasTag);
        canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(10);
        canvas->AddComponent<Engine::CanvasScaler>();
    }
    // The template places the banner 260 design pixels above the canvas centre.
    Engine::GameObject* go = Engine::TemplateLoader::Instantiate(kFlagTemplate, canvas->GetTransform());
    FlagBehaviour* bhv = go ? go->GetComponent<FlagBehaviour>() : nullptr;
    if (!bhv) {
        Engine::Log::Error(std::string("ScreenStandIn: ") + kFlagTemplate + " has no FlagBehaviour");
        if (go) world.Destroy(go);
        return nullptr;
    }
    flag = bhv;
    return bhv;
}

void ScreenStandInBehaviour::ShowGuide(const std::string& pattern) {
    // No screen shows the pages yet, so they are not marked read: they stay due for the guide screen.
    DataCache* cache = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
    if (!cache) return;
    const Config::GuideConfig* guide = nullptr;
    for (int id : GuidePatterns::IdsOf(pattern)) {
        if (!cache->TryGetGuide(id, guide) || guide->Imgs.empty()) continue;
        std::string names;
        for (const std::string& page : guide->Imgs) names += (names.empty() ? "" : ", ") + page;
        Engine::Log::Debug("Guide " + pattern + ": " + names + " (no guide screen yet)");
        return;
    }
}

// ---- the screens' events ---------------------------------------------------------------------------------

void ScreenStandInBehaviour::Register() {
    auto* center = UIFrameWork::UIComponentProvider::ViewEventCenter();
    if (!center || uiHandlers.RegisteredWith(center)) return;
    uiHandlers.Clear();
    using S = ScreenStandInBehaviour;
    auto apply = [&](const char* key, Engine::Task<> (S::*method)()) {
        uiHandlers.Register(key, this, method, std::string("stand-in ") + key, center);
    };
    apply("battle.enter", &S::OnBattleStart);
    apply("battle.gainProgress", &S::OnProgressGain);
    apply("stageClear.enter", &S::EnterStageClear);
    apply("stageClear.continue", &S::ContinueStageClear);
    apply("stageClear.back", &S::CloseStageClear);
    apply("stageFail.enter", &S::EnterStageFail);
    apply("stageFail.continue", &S::ContinueStageFail);
    apply("stageFail.back", &S::CloseStageFail);
}

Engine::Routine ScreenStandInBehaviour::PressStartWhenReady() {
    // The boot is done once the player stands and the stage's first monster is there.
    co_await Engine::Wait::Until([] {
        IPlayerCenter* players = ComponentProvider::PlayerCenter();
        IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
        return players && players->GetCurPlayer() && monsters && monsters->GetCurMonster();
    });
    if (PressesForPlayer()) Press("battle.enter");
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
    if (PressesForPlayer()) StartRoutine(PressAfterPause("stageClear.continue"));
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
        if (PressesForPlayer()) StartRoutine(PressAfterPause("battle.enter"));
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> ScreenStandInBehaviour::EnterStageFail() {
    PlayStageSound("fail");
    openResult = "stageFail";
    if (PressesForPlayer()) StartRoutine(PressAfterPause("stageFail.continue"));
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
        if (PressesForPlayer()) StartRoutine(PressAfterPause("battle.enter"));
    }
    return Engine::Tasks::CompletedTask();
}

}  // namespace Korvane
