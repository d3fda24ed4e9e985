#pragma once
/// ScreenStandInBehaviour: the battle and result screens the battle talks to, until they exist. It goes, whole,
/// when the real screens come; nothing else names it. The UI facade (UIManager) makes the UI root on its home
/// run; the stand-in registers its handlers with each UI event centre it finds, and then takes the stage's
/// progress and picture from the progress store, as the home overlay will when it opens.
///
/// As the battle and result screens it answers the UI events as those screens' controllers will:
///   "battle.enter"        -> PlayerTurnStartEvent
///   "battle.gainProgress" -> the map scrolls one step (not past the stage's last step)
///   "stageClear.enter"    -> the "clear" sound; the clear screen is open
///   "stageClear.continue" -> next stage, its picture, StageGainEvent
///   "stageClear.back"     -> next stage, its picture, every bullet reloaded; the home overlay is back
///   "stageFail.enter"     -> the "fail" sound; the fail screen is open
///   "stageFail.continue"  -> its picture, StageRepeatEvent, PlayerTurnStartEvent
///   "stageFail.back"      -> its picture, StageRepeatEvent; the home overlay is back
/// A continue or back with no result screen open does nothing (a real button is not there to press).
///
/// The buttons are pressed by whoever plays: the autoplay bot presses them as UI events. A person playing
/// without screens has nothing to press, so while no bot plays (PressForPlayer) the stand-in presses them for
/// the person, through the same events: the home screen's start button ("battle.enter") once the boot has
/// placed the player and the first monster, and continue ResultPause seconds after a result. Aiming stays the
/// person's, on the battle screen's aiming pad. The map is the first LoopMapBehaviour in the scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "framework/core/UiHandlerSet.h"
#include "framework/event/UiEventArgs.h"
#include "game/field/LoopMapBehaviour.h"

namespace Korvane {

namespace Config {
struct StageInfo;
}

class ScreenStandInBehaviour : public Engine::Component {
public:
    /// Seconds a stage result stays before the stand-in presses continue for a person.
    float ResultPause = 1.0f;
    /// Press the start and continue buttons for a person while no autoplay bot plays.
    bool PressForPlayer = true;

    /// The stage of the progress store's level, or the table's last row when no row has that level.
    static const Config::StageInfo* CurrentStage();
    /// Progress points and the map's picture from the progress store.
    void ApplyStageInfo();

    int StageMaxMonsterNum() const { return stageMaxMonsterNum; }
    int StageCurProgressNum() const { return stageCurProgressNum; }
    LoopMapBehaviour* Map() const { return loopMap.Get(); }
    /// The result screen that is open: "stageClear", "stageFail" or empty.
    const std::string& OpenResult() const { return openResult; }

    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Task<> OnBattleStart();
    Engine::Task<> OnProgressGain();
    Engine::Task<> EnterStageClear();
    Engine::Task<> ContinueStageClear();
    Engine::Task<> CloseStageClear();
    Engine::Task<> EnterStageFail();
    Engine::Task<> ContinueStageFail();
    Engine::Task<> CloseStageFail();
    /// Takes the result screen away; false (with a warning) when that one is not open.
    bool CloseResult(const char* result, const char* button);
    /// Registers the screens' handlers with the current UI event centre, once per centre; true when it did.
    bool Register();
    bool PressesForPlayer() const;
    Engine::Routine PressStartWhenReady();
    Engine::Routine PressAfterPause(std::string button);

    Engine::Ref<LoopMapBehaviour> loopMap;
    std::string openResult;
    int stageMaxMonsterNum = 0;
    int stageCurProgressNum = 0;
    UIFrameWork::UiHandlerSet uiHandlers;
};

}  // namespace Korvane
