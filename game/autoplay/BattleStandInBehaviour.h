#pragma once
/// BattleStandInBehaviour: what the battle screen and the stage-result screens do for the battle, until those
/// screens exist. It makes the UI root when nobody has, sets the map's picture from the current stage, enters
/// the battle once the boot has placed the player and the first monster (as the home screen's start button
/// would), and answers the battle's UI events:
///   "battle.enter"        -> PlayerTurnStartEvent
///   "battle.gainProgress" -> the map scrolls one step (not past the stage's last step)
///   "stageClear.enter"    -> after ResultPause: next stage, its picture, StageGainEvent
///   "stageFail.enter"     -> after ResultPause: its picture, StageRepeatEvent, PlayerTurnStartEvent
/// The map is the first LoopMapBehaviour in the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/event/UiEventArgs.h"
#include "game/field/LoopMapBehaviour.h"

namespace Korvane {

namespace Config {
struct StageInfo;
}

class BattleStandInBehaviour : public Engine::Component {
public:
    /// Seconds a stage result stays before the stand-in continues, as a player would press continue.
    float ResultPause = 1.0f;
    /// Enter the battle by itself once the boot is done (the home screen's start button does it later).
    bool AutoEnter = true;

    /// The stage of the progress store's level, or the table's last row when no row has that level.
    static const Config::StageInfo* CurrentStage();
    /// Progress points and the map's picture from the progress store.
    void ApplyStageInfo();

    int StageMaxMonsterNum() const { return stageMaxMonsterNum; }
    int StageCurProgressNum() const { return stageCurProgressNum; }
    LoopMapBehaviour* Map() const { return loopMap.Get(); }
    int StagesCleared() const { return stagesCleared; }
    int StagesFailed() const { return stagesFailed; }

    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<> OnBattleStart();
    Engine::Task<> OnProgressGain();
    Engine::Task<> EnterStageClear();
    Engine::Task<> EnterStageFail();
    void ContinueStageClear();
    void ContinueStageFail();
    void Register(bool on);

    Engine::Ref<LoopMapBehaviour> loopMap;
    int stageMaxMonsterNum = 0;
    int stageCurProgressNum = 0;
    int stagesCleared = 0;
    int stagesFailed = 0;
    bool registered = false;
};

}  // namespace Korvane
