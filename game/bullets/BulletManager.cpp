#include "game/bullets/BulletManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/core/IViewEventCenter.h"
#include "game/actors/Monster.h"
#include "game/interface/ComponentProvider.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"
// Bullet.h's inline accessors need its parts complete.
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletFactory.h"
#include "game/player/Player.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

namespace {

void RaiseBulletActive(UIFrameWork::UiIntList ids) {
    UiEvents::BattleBulletActive.Raise(std::move(ids));
}

int CurrentCp() {
    DataCache* cache = DataCache::Instance();
    return cache ? cache->GetAvailableCp() : 0;
}

void ModifyCp(int delta) {
    if (DataCache* cache = DataCache::Instance()) cache->ModifyCp(delta);
}

Player* CurPlayer() {
    IPlayerCenter* center = ComponentProvider::PlayerCenter();
    return center ? center->GetCurPlayer() : nullptr;
}

/// The current monster's health as a fraction of its maximum; full health when there is no monster.
float CurMonsterHpPercent() {
    IMonsterCenter* center = ComponentProvider::MonsterCenter();
    Monster* monster = center ? center->GetCurMonster() : nullptr;
    if (!monster) return 1.0f;
    const float percent = monster->CurHpPercent();
    return std::isfinite(percent) ? percent : 1.0f;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------------

void BulletManager::OnSingletonAwake() {
    DataCache* cache = DataCache::Instance();
    if (!cache) return;
    // The store may outlive the roster; a handle, not this, so a late call finds nothing instead of freed memory.
    Engine::Ref<BulletManager> self(this);
    cache->RosterExAtk = [self] {
        BulletManager* roster = self.Get();
        return roster ? roster->GetExAtk() : 0.0f;
    };
    cache->RosterSetBulletsInUse = [self](const std::vector<int>& indexes) {
        if (BulletManager* roster = self.Get()) roster->SetBulletsInUse(indexes);
    };
}

void BulletManager::Start() {
    if (IsDuplicate()) return;
    listeners.Listen<BulletHitEvent>(this, &BulletManager::OnBulletHit);
    listeners.Listen<BulletDiedEvent>(this, &BulletManager::OnBulletDied);
    listeners.Listen<MonsterDiedEvent>(this, &BulletManager::OnMonsterDied);
}

void BulletManager::OnSingletonDestroy() {
    // At shutdown the store may already be gone; it must not be made again from here.
    if (DataCache::HasInstance()) {
        DataCache* cache = DataCache::Instance();
        cache->RosterExAtk = nullptr;
        cache->RosterSetBulletsInUse = nullptr;
    }
    listeners.Clear();
}

void BulletManager::OnDisable() {
    // Disabling stops the routines, and with them a repeat sequence still to fire.
    isLastBullet = true;
    unsettledNum = 0;
}

// ---- slots and selection ---------------------------------------------------------------------------------

BulletState* BulletManager::Cur() {
    if (curState < 0 || static_cast<size_t>(curState) >= bulletStatesInUse.size()) return nullptr;
    return &bulletStatesInUse[static_cast<size_t>(curState)];
}

const BulletState* BulletManager::CurState() const {
    if (curState < 0 || static_cast<size_t>(curState) >= bulletStatesInUse.size()) return nullptr;
    return &bulletStatesInUse[static_cast<size_t>(curState)];
}

bool BulletManager::InHand(const BulletState& state) const {
    return state.Bullet && state.Bullet.Get() == inHand.Get();
}

int BulletManager::FindSlot(int32_t id) const {
    for (size_t s = 0; s < bulletStatesInUse.size(); ++s)
        if (bulletStatesInUse[s].Info && bulletStatesInUse[s].Info->ConfigId == id) return static_cast<int>(s);
    return -1;
}

Bullet* BulletManager::GetCurBullet() {
    BulletState* cur = Cur();
    return cur ? cur->Bullet.Get() : nullptr;
}

BulletInfo* BulletManager::GetCurBulletInfo() {
    BulletState* cur = Cur();
    return cur ? cur->Info : nullptr;
}

void BulletManager::SetBullets(std::deque<BulletInfo>& infos) {
    // The slots point at records of the owned list, which a reloaded progress record replaces: they start
    // afresh from the next SetBulletsInUse. A bullet in hand goes; one in flight finishes its flight.
    for (BulletState& state : bulletStatesInUse)
        if (Bullet* held = state.Bullet.Get(); held && !held->Move()->CanMove()) Engine::Destroy(held->GetGameObject());
    bulletStatesInUse.clear();
    curState = -1;
    allBulletInfos = &infos;
}

std::vector<BulletInfo*> BulletManager::GetBulletsInBattle() {
    std::vector<BulletInfo*> infos;
    infos.reserve(bulletStatesInUse.size());
    for (const BulletState& state : bulletStatesInUse) infos.push_back(state.Info);
    return infos;
}

void BulletManager::SetBulletsInUse(const std::vector<int>& indexes) {
    const size_t owned = allBulletInfos ? allBulletInfos->size() : 0;
    // A position past the owned bullets, or a bullet the tables no longer have, gives no bullet to fire.
    auto ownedAt = [&](int index) -> BulletInfo* {
        if (index < 0 || static_cast<size_t>(index) >= owned) return nullptr;
        BulletInfo* info = &(*allBulletInfos)[static_cast<size_t>(index)];
        return info->IsUsable() ? info : nullptr;
    };

    if (bulletStatesInUse.empty()) {
        // Such a slot stays, empty: slot s is always the save's slot s, and a later hand-over can fill it.
        for (int index : indexes) bulletStatesInUse.push_back(BulletState{nullptr, ownedAt(index), false});
        return;
    }

    for (size_t s = 0; s < bulletStatesInUse.size(); ++s) {
        BulletInfo* info = s < indexes.size() ? ownedAt(indexes[s]) : nullptr;
        if (!info) {
            Engine::Log::Warning("BulletManager: no owned bullet for slot " + std::to_string(s) + "; slot kept");
            continue;
        }
        BulletState& state = bulletStatesInUse[s];
        if (state.Info == info) continue;
        info->Initialize();
        const bool handHeld = static_cast<int>(s) == curState && !state.Used && state.Bullet;
        state.Info = info;  // Used is kept
        if (handHeld) {
            // This slot's own hand, not the first slot of the kind: the slot list may name one bullet twice.
            ClearBullet(info->ConfigId);
            if (PutInHand(static_cast<int>(s))) state.Used = false;
        }
    }
}

void BulletManager::SelectBullet(int32_t id) {
    if (ShotInProgress()) return;
    BulletState* cur = Cur();
    if (cur && cur->Info && cur->Info->ConfigId == id && InHand(*cur)) return;

    const int found = FindSlot(id);
    if (!cur && found >= 0) curState = found;

    if (Player* player = CurPlayer()) player->InitializeAtkValues();

    if (found >= 0 && !bulletStatesInUse[static_cast<size_t>(found)].Used) {
        if (BulletState* selected = Cur(); selected && selected->Info) ClearBullet(selected->Info->ConfigId);
        CreateBullet(id);
    }

    if (IPlayerCenter* center = ComponentProvider::PlayerCenter()) {
        BulletState* selected = Cur();
        center->CanAim(!(selected && selected->Info && selected->Info->SpSkill == BulletSp::KeyHitNoSight));
    }
}

Bullet* BulletManager::CreateBullet(int32_t id, bool /*autoLoad*/) {
    const int slot = FindSlot(id);
    if (slot < 0) return nullptr;
    curState = slot;
    Bullet* bullet = PutInHand(slot);
    if (bullet) bulletStatesInUse[static_cast<size_t>(slot)].Used = false;
    return bullet;
}

Bullet* BulletManager::PutInHand(int slot) {
    BulletState& state = bulletStatesInUse[static_cast<size_t>(slot)];
    // Only one bullet waits at the shooting point; one left there by a skill's reload would otherwise stay for good.
    if (Bullet* held = inHand.Get()) {
        Engine::Destroy(held->GetGameObject());
        for (BulletState& other : bulletStatesInUse)
            if (other.Bullet == held) other.Bullet.Reset();
    }
    inHand.Reset();

    IPlayerCenter* center = ComponentProvider::PlayerCenter();
    Engine::Transform* shootPos = center ? center->GetShootPos() : nullptr;
    if (!shootPos) {
        Engine::Log::Warning("BulletManager: no player shooting point; no bullet put in hand");
        return nullptr;
    }
    Bullet* bullet = BulletFactory::Create(*state.Info, shootPos);
    state.Bullet = bullet;
    inHand = bullet;
    return bullet;
}

void BulletManager::ClearBullet(int32_t id) {
    BulletState* cur = Cur();
    if (!cur || !cur->Info || cur->Info->ConfigId != id || cur->Used) return;
    // Only the bullet waiting in hand: a reloaded slot still names its last bullet, which may be flying.
    if (!InHand(*cur)) return;
    Bullet* bullet = cur->Bullet.Get();
    Engine::Destroy(bullet->GetGameObject());
    // A destroyed object still answers until the frame ends; the slot lets go of it now.
    cur->Bullet.Reset();
    if (inHand == bullet) inHand.Reset();
}

bool BulletManager::CheckBulletInHand() {
    BulletState* cur = Cur();
    return cur && cur->Info && InHand(*cur) && !cur->Used;
}

void BulletManager::Aim(Engine::Vector2 dir) {
    if (Player* player = CurPlayer()) player->Aim(-lastShootDir, -dir);
}

float BulletManager::GetExAtk() {
    if (!allBulletInfos) return 0.0f;
    float sum = 0.0f;
    for (BulletInfo& info : *allBulletInfos) sum += info.ExAtk();
    return sum;
}

// ---- shooting --------------------------------------------------------------------------------------------

Engine::Vector2 BulletManager::LaunchVector(Engine::Vector2 dir) {
    return {dir.x > 0 ? 0.0f : std::min(-dir.x, 1.0f), dir.y > 0 ? 0.0f : std::min(-dir.y, 1.0f)};
}

void BulletManager::Shoot(Engine::Vector2 dir) {
    // While a multi-bullet shot runs, a second shot would reset its count and end the turn twice.
    if (!CheckBulletInHand() || ShotInProgress()) return;
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayAvatarSound("attack");
    const int slot = curState;
    BulletInfo& info = *bulletStatesInUse[static_cast<size_t>(slot)].Info;
    ApplySpBeforeShoot(slot);
    ShootInternal(slot, dir);
    ApplySpAfterShoot(info);
}

void BulletManager::LoseHpBeforeShoot(BulletInfo& info) {
    if (info.SpSkill != BulletSp::KeyHitHpLost) return;
    if (Player* player = CurPlayer()) player->LoseHpPercent(info.ShootHpLosePercent);
}

void BulletManager::ApplySpBeforeShoot(int slot) {
    BulletState& state = bulletStatesInUse[static_cast<size_t>(slot)];
    BulletInfo& info = *state.Info;
    Bullet* bullet = state.Bullet.Get();

    bulletHit = false;
    totalShootNum = 1;
    diedNum = 0;

    LoseHpBeforeShoot(info);
    info.BeforeShoot(CurrentCp());

    totalShootNum = info.TotalShootCount;
    unsettledNum = totalShootNum;
    if (totalShootNum > 1) {
        isLastBullet = false;
        StartRoutine(ShootRest(slot, totalShootNum - 1));
    } else {
        isLastBullet = true;
    }

    Player* player = CurPlayer();
    if (player) {
        player->InitializeAtkValues();
        player->SetBulletIncreasement(info.GetCurAtkFactor(CurrentCp(), player->CurHpPercent(), CurMonsterHpPercent()));
        player->SetSelfIncreasement(info.SpDamageIncrease);
        player->SetSelfDecreasement(info.SpDamageDecrease);
        player->SetSelfCrtIncreasement(info.CriticalFactor);
        player->SetFinFactor(info.UltimateFactor);
        player->SetFinShld(info.UltimateShield);
        player->SetStockFactor(info.StockFactor);
        player->SetStockShld(info.StockShield);
    }
    if (bullet) bullet->SetCriticalChance(info.CriticalChance);

    for (const auto& effect : info.Effects) {
        if (!effect || effect->Effect.empty()) continue;
        const std::string& text = effect->Effect;
        if (StartsWith(text, "fin")) {
            const int lost = info.GetLostCpInFin();
            if (lost > 0) {
                if (player) player->ApplyFin();
                Engine::Log::Debug("触发终结技-" + std::to_string(lost));
                ModifyCp(-lost);
                continue;
            }
        }
        if (StartsWith(text, "stock") && info.CheckStock()) {
            if (player) player->ApplyStock();
            if (bullet) bullet->SetCriticalChance(info.StockCrtChance + info.CriticalChance);
            Engine::Log::Debug("触发积蓄技");
        }
    }
}

void BulletManager::ShootInternal(int slot, Engine::Vector2 dir) {
    BulletState& state = bulletStatesInUse[static_cast<size_t>(slot)];
    if (Bullet* bullet = state.Bullet.Get()) {
        if (inHand == bullet) inHand.Reset();
        bullet->Shoot(LaunchVector(dir));
    }
    state.Used = true;
    lastShootDir = dir;
    if (isLastBullet) {
        auto end = std::make_shared<PlayerTurnEndEvent>();
        end->Shoot = true;
        PostBattleMessage(end);
    }
}

void BulletManager::ApplySpAfterShoot(BulletInfo& info) { info.AfterShoot(); }

Engine::Routine BulletManager::ShootRest(int slot, int count) {
    for (int i = 0; i < count; ++i) {
        co_await Engine::Wait::Seconds(continuousShootGap);
        if (i + 1 == count) isLastBullet = true;
        // The repeat keeps the slot used: its fresh bullet is the shot's, not one the player may fire again.
        if (!PutInHand(slot)) {
            SkipMissingBullet();
            continue;
        }
        ShootInternal(slot, lastShootDir);
    }
}

void BulletManager::SkipMissingBullet() {
    if (isLastBullet) {
        auto end = std::make_shared<PlayerTurnEndEvent>();
        end->Shoot = true;
        PostBattleMessage(end);
    }
    CountDiedBullet(false);
}

// ---- the shot's bullets dying, and after a hit -----------------------------------------------------------

void BulletManager::OnBulletDied(const EventMessage& msg) {
    const auto* died = msg.As<BulletDiedEvent>();
    if (!died) return;
    BulletState* cur = Cur();
    if (died->Hit && died->HitCrucial && cur && cur->Info && cur->Info->SpSkill == BulletSp::RndLoadOnKeyHit)
        ReloadRandomUsed();
    CountDiedBullet(died->Hit);
}

void BulletManager::OnBulletHit(const EventMessage& msg) {
    // Counted when the hit is delivered, with its damage, not at the contact: a hurt ending in between must not
    // take the bullet for settled before its damage (perhaps a kill) is dealt.
    if (msg.As<BulletHitEvent>()) SettleBullet();
}

void BulletManager::SettleBullet() {
    if (unsettledNum > 0) --unsettledNum;
}

void BulletManager::CountDiedBullet(bool hit) {
    // A bullet that hit was settled by its hit.
    if (!hit) SettleBullet();
    ++diedNum;
    bulletHit = bulletHit || hit;
    if (diedNum == totalShootNum) PostBattleMessage<BulletAllDiedEvent>(bulletHit);
}

void BulletManager::OnMonsterDied(const EventMessage& msg) {
    if (!msg.As<MonsterDiedEvent>()) return;
    lastShootDir = {0, 0};
}

void BulletManager::ApplySpAfterHit(bool hitCrucial, bool monsterDied) {
    BulletState* cur = Cur();
    if (!cur || !cur->Info) return;
    BulletInfo& info = *cur->Info;
    ModifyCp(info.GetCpAfterShoot(hitCrucial, monsterDied));
    if (info.SpSkill == BulletSp::RndLoadOnEmpty) TryReloadRest();
    if (info.SpSkill == BulletSp::LoadOnHit) ReloadCurBullet();
}

void BulletManager::TryReloadRest() {
    // An empty slot holds no bullet, fired or not.
    for (size_t s = 0; s < bulletStatesInUse.size(); ++s)
        if (static_cast<int>(s) != curState && bulletStatesInUse[s].Info && !bulletStatesInUse[s].Used) return;
    UIFrameWork::UiIntList ids;
    for (size_t s = 0; s < bulletStatesInUse.size(); ++s) {
        if (static_cast<int>(s) == curState || !bulletStatesInUse[s].Info) continue;
        bulletStatesInUse[s].Used = false;
        ids.push_back(bulletStatesInUse[s].Info->ConfigId);
    }
    RaiseBulletActive(std::move(ids));
}

void BulletManager::ReloadCurBullet() {
    PutInHand(curState);
    BulletState& state = bulletStatesInUse[static_cast<size_t>(curState)];
    state.Used = false;
    RaiseBulletActive({state.Info->ConfigId});
}

void BulletManager::ReloadRandomUsed() {
    const int32_t selectedId = Cur()->Info->ConfigId;
    std::vector<int32_t> candidates;
    for (const BulletState& state : bulletStatesInUse)
        if (state.Used && state.Info && state.Info->ConfigId != selectedId) candidates.push_back(state.Info->ConfigId);
    if (candidates.empty()) return;
    const int pick = Engine::Random::Source().Range(0, static_cast<int>(candidates.size()));
    ReloadTargetBullet(candidates[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(candidates.size()) - 1))]);
}

void BulletManager::ReloadTargetBullet(int32_t id) {
    for (BulletState& state : bulletStatesInUse)
        if (state.Info && state.Info->ConfigId == id) state.Used = false;
    RaiseBulletActive({id});
}

// ---- reloads ---------------------------------------------------------------------------------------------

bool BulletManager::ReloadBulletsInternal(bool skipUnused) {
    // With four slots this is "exactly four loaded"; with fewer slots a full set must not cost the turn either.
    const bool allLoaded = std::none_of(bulletStatesInUse.begin(), bulletStatesInUse.end(),
                                        [](const BulletState& state) { return state.Used; });
    if (allLoaded) return true;
    for (BulletState& state : bulletStatesInUse) {
        if (!skipUnused && !state.Used && state.Info) state.Info->OnBulletLoad();
        state.Used = false;
    }
    return false;
}

bool BulletManager::ReloadBulletManually() {
    if (ShotInProgress()) return false;
    if (ReloadBulletsInternal(false)) return false;
    PostBattleMessage<MonsterTurnStartEvent>();
    return true;
}

void BulletManager::ReloadBulletAutomatically() {
    ReloadBulletsInternal(true);
    for (BulletState& state : bulletStatesInUse)
        if (state.Info && state.Info->SpSkill == BulletSp::ExLoad) state.Info->AfterShoot();
}

}  // namespace Korvane
