/*
 * Connects the battle screen to the battle: UI events and battle messages come in, and calls on
 * the bullet roster, the stage data and the view go out. RegisterHandlers binds the events,
 * AfterInit subscribes to the messages and shuts both result gates, and Show then builds and fills
 * the view before parking for good. Handlers that touch the screen look it up afresh and skip the
 * drawing when it is gone. They share curBulletId, which links a selection to the later shot, and
 * the gates, which tie each result screen's buttons to its opening.
 */
#include "game/ui/screens/battle/BattleViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/GameLogicController.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/screens/battle/BattleView.h"
#include "game/ui/screens/result/StageClearView.h"
#include "game/ui/screens/result/StageFailView.h"

namespace Korvane {

namespace {

// Handlers returning this are plain functions, not coroutines: their whole body has run by the
// time the caller gets the task.
Engine::Task<> Done() { return Engine::Tasks::CompletedTask(); }

void Toast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->AppendToast(text);
}

void PlayStageSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayStageSound(name);
}

// A reference can still point at an object already marked for destruction. Treating a doomed
// component, or one on a doomed game object, as null makes callers build a new screen instead of
// drawing on a dying one.
template <class V>
V* Live(const Engine::Ref<V>& ref) {
    V* v = ref.Get();
    return v && !v->IsDoomed() && !v->GetGameObject()->IsDoomed() ? v : nullptr;
}

}  // namespace

BattleView* BattleViewController::View() const { return Live(view); }
StageClearView* BattleViewController::ClearView() const { return Live(stageClearView); }
StageFailView* BattleViewController::FailView() const { return Live(stageFailView); }

// The lambdas hold a bare this, so the registrations must not outlive the controller.
void BattleViewController::RegisterHandlers() {
    WithEvent(UiEvents::BattleEnter, [this] { return OnBattleStart(); });
    WithEvent(UiEvents::BulletSelect, [this](int32_t id) { return OnBulletSelect(id); });
    WithEvent(UiEvents::BulletUnSelect, [this](int32_t id) { return OnBulletUnSelect(id); });
    WithEvent(UiEvents::BulletLoad, [this] { return OnBulletLoad(); });
    WithEvent(UiEvents::BattleAfterShoot, [this] { return OnBulletShot(); });
    WithEvent(UiEvents::BattleStartAim, [this] { return OnAimStart(); });
    WithEvent(UiEvents::BattleEndAim, [this] { return OnAimEnd(); });
    WithEvent(UiEvents::CpModify, [this](int32_t cp) { return OnCpModify(cp); });
    WithEvent(UiEvents::CpPreview, [this](const UIFrameWork::UiIntPair& p) { return OnCpPreview(p); });
    WithEvent(UiEvents::CpNormal, [this] { return OnCpPreviewEnd(); });
    WithEvent(UiEvents::BattleGainProgress, [this] { return OnProgressGain(); });
    WithEvent(UiEvents::BattleTryMove, [this] { return OnTryMove(); });
    WithEvent(UiEvents::BattleBulletActive, [this](const UIFrameWork::UiIntList& ids) { return OnBulletsActive(ids); });
    WithEvent(UiEvents::BattleBulletCountGain, [this](int32_t id) { return OnBulletCountGain(id); });
    WithEvent(UiEvents::BattleBulletCountReset, [this](int32_t id) { return OnBulletCountReset(id); });

    WithEvent(UiEvents::StageClearEnter, [this] { return EnterStageClear(); });
    // Continue and back share one gate because each of them calls GetNextStage; with a gate
    // apiece, pressing both would call it twice for one clear.
    WithOneShotEvent(UiEvents::StageClearContinue, [this] { return ContinueStageClear(); }, ClearGate);
    WithOneShotEvent(UiEvents::StageClearBack, [this] { return CloseStageClear(); }, ClearGate);
    WithEvent(UiEvents::StageFailEnter, [this] { return EnterStageFail(); });
    WithOneShotEvent(UiEvents::StageFailContinue, [this] { return ContinueStageFail(); }, FailGate);
    WithOneShotEvent(UiEvents::StageFailBack, [this] { return CloseStageFail(); }, FailGate);
}

void BattleViewController::AfterInit() {
    // Before the controller's first frame: a turn that becomes available right after the screen opens
    // already finds the mask listening.
    using C = BattleViewController;
    listeners.Listen<PlayerTurnAvailableEvent>(this, &C::OnTurnAvailable);
    listeners.Listen<PlayerTurnEndEvent>(this, &C::OnTurnEnd);
    listeners.Listen<ReforgeCompleteEvent>(this, &C::OnReforgeComplete);
    // The gates open with their result screens only.
    CloseOneShot(ClearGate);
    CloseOneShot(FailGate);
}

Engine::Task<> BattleViewController::Show() {
    // Zero initial permits make the wait at the end suspend; with one permit Show would complete
    // at once.
    semaphore = std::make_unique<Engine::AsyncSemaphore>(0, 1);
    // A live view from an earlier Show is kept and only refilled.
    if (!View()) {
        const UIFrameWork::UIType* type = nullptr;
        view = CreateView<BattleView>(type);
    }
    BattleView* v = View();
    if (!v) {
        Engine::Log::Error("BattleViewController: the battle view could not be made");
    } else {
        if (IBulletCenter* bullets = ComponentProvider::BulletCenter()) v->SetBullets(bullets->GetBulletsInBattle());
        ShowCp(DataCache::Instance()->PlayerInfo.CP);
        ApplyStageInfo();
    }
    // Nothing releases it: the battle screen stays for the rest of the game.
    co_await semaphore->WaitAsync();
}

// Redraws the stage from PlayerInfo.StageLevel, so that level must be up to date before the call.
// A level with no entry borrows the last entry's monsters and scene but keeps its own number on
// the label: if the entries end at level 10, level 12 reads 12 over the content of the last one.
// With no entries at all the view keeps what it showed.
void BattleViewController::ApplyStageInfo() {
    BattleView* v = View();
    DataCache* data = DataCache::Instance();
    if (!v || !data || data->StageConfigs.empty()) return;
    const int level = data->PlayerInfo.StageLevel;
    const Config::StageInfo* stage = data->FindStageByLevel(level);
    if (!stage) stage = &data->StageConfigs.back();
    // The battle enters every stage at its first monster (the boot, a stage gained, a stage repeated), whatever
    // progress the save holds, so the points start there too and follow "battle.gainProgress".
    v->SetStage(level, static_cast<int>(stage->Monsters.size()), 1, UIResourceCache::Get("Art/BackGround/" + stage->Scene));
}

// The three counts add up to CpMaxValue, so SetCP redraws every point and leaves none over from a
// preview. With a maximum of 10, owning 7 gives 7 normal, 0 active and 3 disabled. Owned must lie
// between 0 and the maximum, or the used count goes negative or past it.
void BattleViewController::ShowCp(int owned) {
    if (BattleView* v = View()) v->SetCP(owned, 0, DataCache::CpMaxValue - owned);
}

// ---- the battle's events ---------------------------------------------------------------------------------

Engine::Task<> BattleViewController::OnBattleStart() {
    PostBattleMessage<PlayerTurnStartEvent>();
    if (BattleView* v = View()) v->StartBattle();
    return Done();
}

Engine::Task<> BattleViewController::OnBulletSelect(int32_t id) {
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    if (bullets) bullets->SelectBullet(id);
    curBulletId = id;
    // Read back only after SelectBullet, since the roster's current bullet is what the panel
    // describes. A null leaves the panel as it was.
    BulletInfo* info = bullets ? bullets->GetCurBulletInfo() : nullptr;
    if (BattleView* v = View(); v && info) v->UpdateBulletIntro(*info);
    return Done();
}

Engine::Task<> BattleViewController::OnBulletUnSelect(int32_t id) {
    if (IBulletCenter* bullets = ComponentProvider::BulletCenter()) bullets->ClearBullet(id);
    // Cleared without comparing it to id, so when the player switches bullets the unselect has to
    // arrive before the select, or the new id is lost.
    curBulletId = -1;
    return Done();
}

Engine::Task<> BattleViewController::OnBulletLoad() {
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    if (!bullets) return Done();
    // A shot still firing refuses the reload too; only "every slot still loaded" is worth telling the player.
    const bool shotFiring = !bullets->IsLastBullet();
    // There are three outcomes: an accepted reload masks the controls and readies every button, a
    // refusal during a shot passes silently, and any other refusal shows the toast.
    if (bullets->ReloadBulletManually()) {
        if (BattleView* v = View()) {
            // In this controller only OnTurnAvailable lifts the mask, so the controls stay covered
            // until that message comes.
            v->ShowMask(true);
            v->ActivateBullets();
        }
    } else if (!shotFiring) {
        Toast(UiText::Get("toast.noNeedLoad"));
    }
    return Done();
}

Engine::Task<> BattleViewController::OnBulletShot() {
    // The event carries no id, so the last selection decides which button is used up. After an
    // unselect the id is -1, which relies on no button having that id.
    if (BattleView* v = View()) v->DeactivateBullet(curBulletId);
    return Done();
}

// Reload stays locked for the length of an aim. Only OnAimEnd unlocks it here, so each start needs
// its matching end.
Engine::Task<> BattleViewController::OnAimStart() {
    if (BattleView* v = View()) v->SetReloadInteractable(false);
    return Done();
}

Engine::Task<> BattleViewController::OnAimEnd() {
    if (BattleView* v = View()) v->SetReloadInteractable(true);
    return Done();
}

// The value is the new total, not a change. It is drawn but not stored, so PlayerInfo.CP must be
// updated elsewhere, or the end of the next preview brings the old number back.
Engine::Task<> BattleViewController::OnCpModify(int32_t value) {
    ShowCp(value);
    return Done();
}

Engine::Task<> BattleViewController::OnCpPreview(const UIFrameWork::UiIntPair& preview) {
    // The pair is gained, then lost: with 5 owned, (2, 1) previews two points gained and one lost.
    // The stored CP is untouched, which lets OnCpPreviewEnd restore the display from it.
    if (BattleView* v = View()) v->SetCpPreview(DataCache::Instance()->PlayerInfo.CP, preview.first, preview.second);
    return Done();
}

Engine::Task<> BattleViewController::OnCpPreviewEnd() {
    ShowCp(DataCache::Instance()->PlayerInfo.CP);
    return Done();
}

Engine::Task<> BattleViewController::OnProgressGain() {
    if (BattleView* v = View()) v->GainProgress();
    return Done();
}

Engine::Task<> BattleViewController::OnTryMove() {
    // Only a negative mode gets an answer; from zero up the attempt is ignored here.
    if (GameLogicController::CurMode() < 0) Toast(UiText::Get("toast.moveBeforeAvatarTurn"));
    return Done();
}

Engine::Task<> BattleViewController::OnBulletsActive(const UIFrameWork::UiIntList& ids) {
    if (BattleView* v = View())
        for (int32_t id : ids) v->ActiveBullet(id);
    return Done();
}

Engine::Task<> BattleViewController::OnBulletCountGain(int32_t id) {
    if (BattleView* v = View()) v->GainCount(id);
    return Done();
}

Engine::Task<> BattleViewController::OnBulletCountReset(int32_t id) {
    if (BattleView* v = View()) v->ResetCount(id);
    return Done();
}

void BattleViewController::OnTurnAvailable(const EventMessage&) {
    if (BattleView* v = View()) v->ShowMask(false);
}

void BattleViewController::OnTurnEnd(const EventMessage&) {
    if (BattleView* v = View()) v->ShowMask(true);
}

void BattleViewController::OnReforgeComplete(const EventMessage&) {
    BattleView* v = View();
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    // Rebuilds the whole row from the roster. curBulletId is not touched, as only the select and
    // unselect events change it.
    if (v && bullets) v->SetBullets(bullets->GetBulletsInBattle());
}

// ---- stage results ---------------------------------------------------------------------------------------

Engine::Task<> BattleViewController::EnterStageClear() {
    PlayStageSound("clear");
    if (!ClearView()) {
        const UIFrameWork::UIType* type = nullptr;
        stageClearView = CreateView<StageClearView>(type);
    }
    // The stage has not advanced yet, so the number and reward still belong to the stage just
    // cleared; moving on is left to continue or back.
    DataCache* data = DataCache::Instance();
    const StageReward reward = data->GetCurStageReward();
    if (StageClearView* clear = ClearView()) clear->SetContent(data->GetCurStage(), reward.Diamonds, reward.Icon);
    if (BattleView* v = View()) v->ActivateBullets();
    // Opened last, so a press counts only once the screen has its content.
    OpenOneShot(ClearGate);
    return Done();
}

Engine::Task<> BattleViewController::ContinueStageClear() {
    // Called for its effect, the result being dropped. It must come before ApplyStageInfo, which
    // reads the level again.
    DataCache::Instance()->GetNextStage();
    ApplyStageInfo();
    PostBattleMessage<StageGainEvent>();
    CloseClearView();
    return Done();
}

Engine::Task<> BattleViewController::CloseStageClear() {
    DataCache::Instance()->GetNextStage();
    ApplyStageInfo();
    // Back moves on a stage as well but posts no StageGainEvent; the roster reload and the first
    // selection are done directly instead.
    if (IBulletCenter* bullets = ComponentProvider::BulletCenter()) bullets->ReloadBulletAutomatically();
    if (BattleView* v = View()) v->StartBattle();
    CloseClearView();
    return Done();
}

Engine::Task<> BattleViewController::EnterStageFail() {
    PlayStageSound("fail");
    if (BattleView* v = View()) v->ActivateBullets();
    if (!FailView()) {
        const UIFrameWork::UIType* type = nullptr;
        stageFailView = CreateView<StageFailView>(type);
    }
    IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
    if (StageFailView* fail = FailView())
        fail->SetContent(DataCache::Instance()->GetCurStage(), monsters ? monsters->GetDeadMonsterCount() : 0);
    OpenOneShot(FailGate);
    return Done();
}

// The level is left alone, so ApplyStageInfo puts the same stage back at its first point. The
// repeat is posted ahead of the turn start, so the stage is reset before a turn begins in it.
Engine::Task<> BattleViewController::ContinueStageFail() {
    CloseFailView();
    ApplyStageInfo();
    PostBattleMessage<StageRepeatEvent>();
    PostBattleMessage<PlayerTurnStartEvent>();
    if (BattleView* v = View()) v->StartBattle();
    return Done();
}

// Repeats the stage without starting a turn or selecting a bullet; OnBattleStart does both when
// BattleEnter arrives.
Engine::Task<> BattleViewController::CloseStageFail() {
    CloseFailView();
    ApplyStageInfo();
    PostBattleMessage<StageRepeatEvent>();
    return Done();
}

void BattleViewController::CloseClearView() {
    if (StageClearView* clear = ClearView()) CloseView(clear);
    // Reset even if the screen was already gone, so the next clear builds a new one and never
    // reuses the one being closed.
    stageClearView.Reset();
}

void BattleViewController::CloseFailView() {
    if (StageFailView* fail = FailView()) CloseView(fail);
    stageFailView.Reset();
}

}  // namespace Korvane
