/*
 * Boots the battle and then runs its turns as a state machine driven by events. The mode is 1 in
 * the player's turn, -1 in the monster's and 0 when it is nobody's, and the aiming control reads
 * it before it shoots. A shot leads by hit or miss to the monster's turn, whose end opens the next
 * player's turn directly. A monster's death either advances the stage's progress or clears the
 * stage. The data store must be loaded before the centres are filled, and the player and monster
 * come after that.
 */
#include "game/battle/GameLogicController.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/actors/Monster.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletCollider.h"  // Bullet.h reads its parts through Refs to these
#include "game/flight/BulletMove.h"
#include "game/flight/DamageCalculater.h"
#include "game/player/Player.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

namespace {

template <class Row>
const Row* RowOfLevel(const std::vector<Row>& rows, int level) {
    // With rows for levels 1 to 3, level 2 finds its own row and level 7 gets the row of level 3.
    // The result points into the vector passed in.
    auto it = std::find_if(rows.begin(), rows.end(), [level](const Row& r) { return r.Level == level; });
    if (it != rows.end()) return &*it;
    // After the last stage the level keeps counting: the last row stands for every level beyond it.
    return rows.empty() ? nullptr : &rows.back();
}

template <class Center>
Center& Require(Center* center, const char* what) {
    // Used where the battle cannot be set up without the centre; the turn handlers test for null
    // instead and skip the work.
    if (!center) throw std::runtime_error(std::string("GameLogicController: no ") + what + " centre");
    return *center;
}

}  // namespace

IPlayerCenter* GameLogicController::playerCenter() const { return ComponentProvider::PlayerCenter(); }
IBulletCenter* GameLogicController::bulletCenter() const { return ComponentProvider::BulletCenter(); }
IMonsterCenter* GameLogicController::monsterCenter() const { return ComponentProvider::MonsterCenter(); }

// ---- boot ------------------------------------------------------------------------------------------------

void GameLogicController::Awake() { curMode = 0; }

// Start does not wait for the boot, which may stay suspended in a UI run while frames go on.
void GameLogicController::Start() { Boot().Forget(); }

Engine::Task<void> GameLogicController::Boot() {
    // The component may be destroyed while a UI run is awaited; the sequence then ends there.
    Engine::Ref<GameLogicController> self(this);

    const int refreshRate = Engine::Screen::RefreshRate();
    // A rate of zero or less leaves the clock's target frame rate as it was.
    if (refreshRate > 0) Engine::World::Current().GetClock().SetTargetFrameRate(refreshRate);

    DataCache* cache = DataCache::Instance();
    if (!cache) throw std::runtime_error("GameLogicController: no data store");
    cache->LoadData();
    // Set only once LoadData has returned. If loading throws, the flag stays false and
    // OnApplicationQuit saves nothing.
    dataLoaded = true;

    IBulletCenter& bullets = Require(bulletCenter(), "bullet");
    bullets.SetBullets(cache->PlayerInfo.BulletInKnapsack);
    bullets.SetBulletsInUse(cache->PlayerInfo.BulletInUsing);
    // The attack value comes from the bullet centre, so both bullet lists must be set before it is
    // asked, and CreatePlayer needs the result in PlayerInfo later.
    cache->PlayerInfo.Atk = bullets.GetExAtk();

    // Subscribed before the first await, so events that arrive while the home UI is running are
    // already heard.
    RegisterEventListener();

    if (ISoundCenter* sound = ComponentProvider::SoundCenter())
        sound->PlayStageSound("bgm");
    else
        Engine::Log::Warning("GameLogicController: no sound centre; the stage music does not play");

    co_await BattleUi::ShowHomeUI();
    if (!self) co_return;

    // Fetched again because the store may have gone or been replaced during the await.
    cache = DataCache::Instance();
    if (!cache) throw std::runtime_error("GameLogicController: no data store");
    Require(playerCenter(), "player").CreatePlayer(cache->PlayerInfo);
    CreateMonster(cache->PlayerInfo.StageLevel, 1);

    co_await BattleUi::ShowOffline();
}

void GameLogicController::RegisterEventListener() {
    using C = GameLogicController;
    // These subscriptions share one listener set, so the single Clear in OnDestroy ends them
    // together.
    listeners.Listen<PlayerTurnStartEvent>(this, &C::OnPlayerStart);
    listeners.Listen<PlayerTurnAvailableEvent>(this, &C::OnPlayerAvailable);
    listeners.Listen<PlayerTurnEndEvent>(this, &C::OnPlayerEnd);
    listeners.Listen<BulletHitEvent>(this, &C::OnBulletHit);
    listeners.Listen<BulletDiedEvent>(this, &C::OnBulletDied);
    listeners.Listen<BulletAllDiedEvent>(this, &C::OnBulletAllDied);
    listeners.Listen<MonsterTurnStartEvent>(this, &C::OnMonsterStart);
    listeners.Listen<MonsterTurnAvailableEvent>(this, &C::OnMonsterAvailable);
    listeners.Listen<MonsterHitEvent>(this, &C::OnMonsterHit);
    listeners.Listen<MonsterTurnEndEvent>(this, &C::OnMonsterEnd);
    listeners.Listen<MonsterDiedEvent>(this, &C::OnMonsterDied);
    listeners.Listen<StageGainEvent>(this, &C::OnStageGain);
    listeners.Listen<StageFailEvent>(this, &C::OnStageFail);
    listeners.Listen<StageRepeatEvent>(this, &C::OnStageRepeat);
}

// A disabled controller drops a pending creation (disabling stops its routines, the creation's among them).
void GameLogicController::OnDisable() { creationPending = false; }

void GameLogicController::OnDestroy() {
    listeners.Clear();
    // With the battle gone it is nobody's turn: what reads the mode later (a trace, the next world) sees 0.
    curMode = 0;
}

void GameLogicController::OnApplicationQuit() {
    // Before the load, the store holds a blank record: saving it would overwrite the player's progress.
    if (!dataLoaded || !DataCache::HasInstance()) return;
    if (DataCache* cache = DataCache::Instance()) cache->SaveInfoToLocal();
}

// ---- monsters --------------------------------------------------------------------------------------------

void GameLogicController::CreateMonster(int stageLevel, int /*progress*/) {
    DataCache* cache = DataCache::Instance();
    if (!cache) throw std::runtime_error("GameLogicController: no data store");
    const Config::StageInfo* stage = RowOfLevel(cache->StageConfigs, stageLevel);
    if (!stage) throw std::runtime_error("No StageInfo for stage level " + std::to_string(stageLevel));
    const Config::StatLvScaleInfo* scale = RowOfLevel(cache->StatLvScaleConfigs, stageLevel);
    if (!scale) throw std::runtime_error("No StatLvScaleInfo for stage level " + std::to_string(stageLevel));

    std::vector<Config::MonsterConfig> monsters;
    for (int id : stage->Monsters) {
        auto it = std::find_if(cache->MonsterConfigs.begin(), cache->MonsterConfigs.end(),
                               [id](const Config::MonsterConfig& m) { return m.Id == id; });
        // Ids without a config row are skipped, while order and repeats are kept: ids 4, 9, 4 with
        // no row for 9 give 4, 4.
        if (it != cache->MonsterConfigs.end()) monsters.push_back(*it);
    }
    const Config::StatLvScaleInfo scaleRow = *scale;
    IMonsterCenter& center = Require(monsterCenter(), "monster");
    // The list goes in before the creation, which picks the monster by its index, 0 being the
    // first.
    center.SetMonsters(monsters, scaleRow);
    center.CreateMonster(0);
}

void GameLogicController::StartDelayedCreation(int stageLevel, int progress) {
    // One creation at a time: a second turn start inside the delay must not put a second monster up.
    if (creationPending) return;
    // Raised before the routine starts, and lowered after the delay or in OnDisable, so a creation
    // that was cut short does not block the next.
    creationPending = true;
    StartRoutine(DelayedCreateMonster(stageLevel, progress));
}

Engine::Routine GameLogicController::DelayedCreateMonster(int stageLevel, int progress) {
    co_await Engine::Wait::Seconds(CreateMonsterDelay);
    // Lowered before CreateMonster because that can throw; otherwise one failed creation would
    // block every later one.
    creationPending = false;
    CreateMonster(stageLevel, progress);  // an error ends the routine here: no "battle.enter"
    UiEvents::BattleEnter.Raise();
}

// ---- the turn state machine ------------------------------------------------------------------------------

void GameLogicController::ResetOneShotFactors() {
    IPlayerCenter* players = playerCenter();
    if (Player* player = players ? players->GetCurPlayer() : nullptr) player->ResetFinAndStock();
}

void GameLogicController::OnPlayerStart(const EventMessage&) {
    IMonsterCenter* monsters = monsterCenter();
    // A missing monster does not end the handler: the creation waits out its delay while the
    // player's turn opens below.
    if (!monsters || !monsters->GetCurMonster()) {
        DataCache* cache = DataCache::Instance();
        if (cache) StartDelayedCreation(cache->PlayerInfo.StageLevel, 1);
    }
    IPlayerCenter* players = playerCenter();
    Player* player = players ? players->GetCurPlayer() : nullptr;
    // A dead player gets no banner and no turn, and the mode keeps the value it had.
    if (!player || player->CurHp <= 0) return;
    BattleUi::ShowFlag("Your Turn!");
    curMode = 1;
}

void GameLogicController::OnPlayerAvailable(const EventMessage&) { BattleUi::ShowGuide("player"); }

// At 0 the aiming control refuses to shoot, and OnBulletAllDied may open the monster's turn after
// a miss.
void GameLogicController::OnPlayerEnd(const EventMessage&) { curMode = 0; }

void GameLogicController::OnBulletHit(const EventMessage& msg) {
    const auto* hit = msg.As<BulletHitEvent>();
    if (!hit) return;
    // Worked out before ResetOneShotFactors runs below, since the reset changes the player's
    // factors.
    const float damage = DamageCalculater::PlayerHitMonster(hit->HitCrucial, hit->IsCritical);
    IMonsterCenter* monsters = monsterCenter();
    Monster* monster = monsters ? monsters->GetCurMonster() : nullptr;
    bool died = false;
    if (monster)
        died = monster->DealDamage(damage, hit->IsCritical || hit->HitCrucial);
    else
        Engine::Log::Warning("GameLogicController: a bullet hit with no current monster");
    // Comes after DealDamage because it needs to know whether the hit killed. With no monster,
    // died stays false and the call is still made.
    if (IBulletCenter* bullets = bulletCenter()) bullets->ApplySpAfterHit(hit->HitCrucial, died);
    ResetOneShotFactors();
}

void GameLogicController::OnBulletDied(const EventMessage& msg) {
    const auto* dead = msg.As<BulletDiedEvent>();
    if (!dead) return;
    IBulletCenter* bullets = bulletCenter();
    if (!bullets) return;
    // A fired bullet's object is removed as it posts its death, so the slot's owned bullet answers for it.
    const BulletInfo* info = bullets->GetCurBulletInfo();
    if (!info)
        if (Bullet* bullet = bullets->GetCurBullet()) info = &bullet->Info();
    // Other bullets do nothing more on their death; only this skill deals damage without a
    // BulletHitEvent.
    if (!info || info->SpSkill != BulletSp::BombAtGround) return;
    // A ground blast counts as neither crucial nor critical, whatever the death event says about
    // the hit.
    const float damage = DamageCalculater::PlayerHitMonster(false, false);
    IMonsterCenter* monsters = monsterCenter();
    Monster* monster = monsters ? monsters->GetCurMonster() : nullptr;
    bool died = false;
    if (monster) {
        died = monster->DealDamage(damage, false);
        monster->Boom(static_cast<float>(info->WeightLevel));
    }
    bullets->ApplySpAfterHit(dead->HitCrucial, died);
    ResetOneShotFactors();
}

void GameLogicController::OnBulletAllDied(const EventMessage& msg) {
    const auto* all = msg.As<BulletAllDiedEvent>();
    if (!all) return;
    // A hit hands the turn over through the monster's hurt animation; a complete miss does it here.
    if (!all->Hit) {
        // Only mode 0 lets a miss start the monster's turn: at 1 the player still has the turn,
        // and at -1 the monster's has begun.
        if (curMode == 0) OnMonsterStart(msg);
        return;
    }
    // A hurt that ended while later bullets of the shot were still flying held the hand-over back for them.
    IMonsterCenter* monsters = monsterCenter();
    // After a hit the mode is left alone here; the monster is told that the shot is over and can
    // release the hand-over it held back.
    if (Monster* monster = monsters ? monsters->GetCurMonster() : nullptr) monster->OnShotEnd();
}

// The message goes unread because OnBulletAllDied passes its own event here, so this handler must
// not rely on a MonsterTurnStartEvent.
void GameLogicController::OnMonsterStart(const EventMessage&) {
    // One monster turn per player turn, and none for a monster that is dying: a second start (a ground blast
    // hurting the monster after a miss started its turn) would show the banner again and let it act twice.
    if (curMode == -1) return;
    IMonsterCenter* monsters = monsterCenter();
    Monster* monster = monsters ? monsters->GetCurMonster() : nullptr;
    if (monster && monster->CurHp() <= 0) return;
    if (monster) monster->MarkTurnStarted();
    BattleUi::ShowFlag("Enemy's Turn!");
    curMode = -1;
}

void GameLogicController::OnMonsterAvailable(const EventMessage&) { BattleUi::ShowGuide("monster"); }

void GameLogicController::OnMonsterHit(const EventMessage& msg) {
    const auto* hit = msg.As<MonsterHitEvent>();
    // A message of another type converts to null and is ignored.
    if (!hit) return;
    IPlayerCenter* players = playerCenter();
    if (Player* player = players ? players->GetCurPlayer() : nullptr)
        player->DealDamage(hit->Damage, hit->EffectName, hit->Critical);
}

void GameLogicController::OnMonsterEnd(const EventMessage& msg) {
    // Must come before OnPlayerStart, which returns early for a dead player: a mode left at -1
    // would make OnMonsterStart refuse the next monster turn.
    curMode = 0;
    OnPlayerStart(msg);
}

void GameLogicController::OnMonsterDied(const EventMessage& msg) {
    if (!msg.As<MonsterDiedEvent>()) return;
    DataCache* cache = DataCache::Instance();
    if (!cache) return;
    // Given for every monster, the last included, so the final kill brings this award and the
    // stage award below.
    cache->AwardPhasedByCurStage();
    IMonsterCenter* monsters = monsterCenter();
    IPlayerCenter* players = playerCenter();
    // The last monster ends the stage: the player is revived and the return skips the walk to the
    // next monster and the progress event.
    if (monsters && monsters->IsLastMonsterInStage()) {
        cache->ClearCp();
        if (players) players->RebornPlayer();
        cache->AwardByCurStage();
        UiEvents::StageClearEnter.Raise();
        return;
    }
    if (Player* player = players ? players->GetCurPlayer() : nullptr) player->MoveToNext();
    UiEvents::BattleGainProgress.Raise();
}

void GameLogicController::OnStageGain(const EventMessage& msg) {
    if (!msg.As<StageGainEvent>()) return;
    if (IBulletCenter* bullets = bulletCenter()) bullets->ReloadBulletAutomatically();
    if (DataCache* cache = DataCache::Instance()) StartDelayedCreation(cache->PlayerInfo.StageLevel, 1);
}

void GameLogicController::OnStageFail(const EventMessage&) {
    if (IBulletCenter* bullets = bulletCenter()) bullets->ReloadBulletAutomatically();
    if (DataCache* cache = DataCache::Instance()) cache->ClearCp();
    // Raised last, after the reload and ClearCp, so the handlers of the result screen find both
    // done.
    UiEvents::StageFailEnter.Raise();
}

void GameLogicController::OnStageRepeat(const EventMessage&) {
    if (IMonsterCenter* monsters = monsterCenter()) monsters->RepeatCurStage();
    if (IPlayerCenter* players = playerCenter()) players->RebornPlayer();
}

}  // namespace Korvane
