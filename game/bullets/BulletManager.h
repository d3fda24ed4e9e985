#pragma once
/// BulletManager: the battle's bullet centre. It holds the owned bullets and the battle slots, puts the selected
/// bullet in hand at the player's shooting point, fires it (several bullets for the multi-shot skills), applies
/// the bullet's skills and effects before the shot and after a hit, counts the bullets of a shot until all have
/// died, and reloads fired slots. Main thread only.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singletons.h"
#include "game/interface/IBulletCenter.h"
#include "game/bullets/BulletState.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class BulletManager final : public Engine::SingletonComponent<BulletManager>, public IBulletCenter {
public:
    /// Seconds between the bullets of a multi-bullet shot.
    static constexpr float DefaultContinuousShootGap = 0.6f;

    Bullet* GetCurBullet() override;
    void SetBullets(std::deque<BulletInfo>& infos) override;
    std::vector<BulletInfo*> GetBulletsInBattle() override;
    void SetBulletsInUse(const std::vector<int>& indexes) override;
    void SelectBullet(int32_t id) override;
    bool ReloadBulletManually() override;
    void ReloadBulletAutomatically() override;
    void ClearBullet(int32_t id) override;
    bool CheckBulletInHand() override;
    void Aim(Engine::Vector2 dir) override;
    void Shoot(Engine::Vector2 dir) override;
    void ApplySpAfterHit(bool hitCrucial, bool monsterDied) override;
    bool IsLastBullet() override { return isLastBullet; }
    float GetExAtk() override;
    /// Does nothing: the roster shows no CP preview.
    void PreviewCp(bool) override {}
    BulletInfo* GetCurBulletInfo() override;
    bool ShotPending() override { return unsettledNum > 0; }

    /// Selects the first slot of kind id and puts its bullet in hand, loaded. nullptr when no slot holds id or
    /// the bullet could not be made. autoLoad is not used.
    Bullet* CreateBullet(int32_t id, bool autoLoad = false);

    /// The launch vector of a drag: each component 0 when the drag's is positive, else min(-component, 1), so
    /// bullets fly right and up. (-3, -0.5) -> (1, 0.5); (2, -1) -> (0, 1).
    static Engine::Vector2 LaunchVector(Engine::Vector2 dir);

    /// The slots in slot order (read-only view for the battle screen and tests).
    const std::vector<BulletState>& States() const { return bulletStatesInUse; }
    /// The selected slot, nullptr when none.
    const BulletState* CurState() const;
    Engine::Vector2 LastShootDir() const { return lastShootDir; }
    int32_t TotalShootNum() const { return totalShootNum; }
    /// A multi-bullet shot still has bullets to fire. Until then selecting, shooting and reloading by hand do
    /// nothing, so the running shot keeps its slot and its count.
    bool ShotInProgress() const { return !isLastBullet; }
    int32_t DiedNum() const { return diedNum; }

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void OnSingletonDestroy() override;
    /// Deactivation stops the repeat sequence; the shot is over then.
    void OnDisable() override;

private:
    BulletState* Cur();
    /// The slot's object is the one waiting at the shooting point, not one it fired that is still flying.
    bool InHand(const BulletState& state) const;
    /// First slot holding bullet kind id, -1 when none.
    int FindSlot(int32_t id) const;
    /// Makes a fresh object for slot in hand (the one held before goes); leaves Used as it is.
    Bullet* PutInHand(int slot);

    // Before the shot, the launch, after the shot.
    void ApplySpBeforeShoot(int slot);
    void LoseHpBeforeShoot(BulletInfo& info);
    void ShootInternal(int slot, Engine::Vector2 dir);
    void ApplySpAfterShoot(BulletInfo& info);
    Engine::Routine ShootRest(int slot, int count);
    /// A bullet of the shot that could not be made counts as fired and died, so the turn still ends.
    void SkipMissingBullet();
    void CountDiedBullet(bool hit);
    /// One bullet of the shot is settled: its hit was delivered, or it died without one.
    void SettleBullet();

    // Reloads.
    /// "Nothing to reload" (true) when every slot is loaded; otherwise marks every slot loaded, telling the
    /// still-loaded bullets (unless skipUnused) that a reload found them unfired.
    bool ReloadBulletsInternal(bool skipUnused);
    /// Reloads every slot of the kind held by slot and raises "battle.bulletActive" with that kind.
    void ReloadTargetBullet(int32_t id);
    /// RndLoadOnKeyHit: one random other used kind loaded again.
    void ReloadRandomUsed();
    /// RndLoadOnEmpty: every other slot loaded again when all of them are used.
    void TryReloadRest();
    /// LoadOnHit: a new bullet in hand for the selected slot, loaded.
    void ReloadCurBullet();

    void OnBulletHit(const EventMessage& msg);
    void OnBulletDied(const EventMessage& msg);
    void OnMonsterDied(const EventMessage& msg);

    std::deque<BulletInfo>* allBulletInfos = nullptr;  // the progress store's BulletInKnapsack
    std::vector<BulletState> bulletStatesInUse;
    int curState = -1;  // index into bulletStatesInUse; slots are never removed
    // The object waiting at the shooting point, whatever slot made it; it leaves the hand when fired or cleared.
    Engine::Ref<Bullet> inHand;
    Engine::Vector2 lastShootDir{0, 0};
    bool isLastBullet = true;
    int32_t totalShootNum = 1;
    int32_t diedNum = 0;
    bool bulletHit = false;
    // Bullets of the current shot not yet settled (still to fire, or flying without a hit): the monster's hurt
    // hands the turn over only once none is left.
    int32_t unsettledNum = 0;
    float continuousShootGap = DefaultContinuousShootGap;
    ListenerSet listeners;  // the battle-message listeners, released with the roster
};

}  // namespace Korvane
