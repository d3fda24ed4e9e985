#pragma once
/// BattleViewController: runs the battle screen for the whole game. Show opens the BattleView with the bullets
/// in battle, the CP and the stage, and then never completes (the battle screen is never ended). It turns the
/// screen's taps and the battle's UI events into calls on the bullet roster and changes of the view, hides the
/// input mask when the player's turn is available and shows it when the turn ends, rebuilds the bullet
/// buttons after a reforge, and opens and closes the stage result screens.
///
/// The result screens' continue and back are one-shot: a clear (or fail) screen acts on the first of them and
/// ignores every later press until the next result opens, so a double click on continue moves one stage.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/core/ViewControllerBase.h"
#include "framework/event/UiEventArgs.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class BattleView;
class StageClearView;
class StageFailView;

class BattleViewController : public UIFrameWork::ViewControllerBase {
public:
    static constexpr const char* ClearGate = "stageClear";
    static constexpr const char* FailGate = "stageFail";

    /// Opens the battle screen and waits for ever.
    Engine::Task<> Show();
    /// The current stage's label, progress points (from the first: every way into a stage starts with its
    /// first monster) and background.
    void ApplyStageInfo();

    BattleView* View() const;
    StageClearView* ClearView() const;
    StageFailView* FailView() const;
    /// Configuration id of the selected bullet; -1 when none.
    int32_t CurBulletId() const { return curBulletId; }

    void RegisterHandlers() override;
    void AfterInit() override;

private:
    Engine::Task<> OnBattleStart();
    Engine::Task<> OnBulletSelect(int32_t id);
    Engine::Task<> OnBulletUnSelect(int32_t id);
    Engine::Task<> OnBulletLoad();
    Engine::Task<> OnBulletShot();
    Engine::Task<> OnAimStart();
    Engine::Task<> OnAimEnd();
    Engine::Task<> OnCpModify(int32_t value);
    Engine::Task<> OnCpPreview(const UIFrameWork::UiIntPair& preview);
    Engine::Task<> OnCpPreviewEnd();
    Engine::Task<> OnProgressGain();
    Engine::Task<> OnTryMove();
    Engine::Task<> OnBulletsActive(const UIFrameWork::UiIntList& ids);
    Engine::Task<> OnBulletCountGain(int32_t id);
    Engine::Task<> OnBulletCountReset(int32_t id);

    Engine::Task<> EnterStageClear();
    Engine::Task<> ContinueStageClear();
    Engine::Task<> CloseStageClear();
    Engine::Task<> EnterStageFail();
    Engine::Task<> ContinueStageFail();
    Engine::Task<> CloseStageFail();

    void OnTurnAvailable(const EventMessage& msg);
    void OnTurnEnd(const EventMessage& msg);
    void OnReforgeComplete(const EventMessage& msg);
    void ShowCp(int owned);
    void CloseClearView();
    void CloseFailView();

    Engine::Ref<BattleView> view;
    Engine::Ref<StageClearView> stageClearView;
    Engine::Ref<StageFailView> stageFailView;
    std::unique_ptr<Engine::AsyncSemaphore> semaphore;
    int32_t curBulletId = -1;
    ListenerSet listeners;
};

}  // namespace Korvane
