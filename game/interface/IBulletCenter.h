#pragma once
/// The bullet roster the battle, the battle screen and the aiming pad reach through ComponentProvider
/// (implemented by BulletManager). Main thread only.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace Korvane {

class Bullet;
class BulletInfo;

class IBulletCenter {
public:
    virtual ~IBulletCenter() = default;
    /// The selected slot's bullet object (in hand or flying), nullptr when none.
    virtual Bullet* GetCurBullet() = 0;
    /// Every owned bullet: the progress store's list itself, shared and not copied.
    virtual void SetBullets(std::deque<BulletInfo>& infos) = 0;
    /// The slots' bullets in slot order; the records live in the progress store. nullptr for an empty slot (one
    /// naming a bullet that is not owned or that the tables no longer have).
    virtual std::vector<BulletInfo*> GetBulletsInBattle() = 0;
    /// One slot per entry, each a position in the owned-bullet list (not a bullet kind id).
    virtual void SetBulletsInUse(const std::vector<int>& indexes) = 0;
    /// Selects the slot holding bullet kind id and puts that bullet in hand.
    virtual void SelectBullet(int32_t id) = 0;
    /// True when a reload happened (the player's turn is used up); false when nothing needed it.
    virtual bool ReloadBulletManually() = 0;
    /// Reloads every slot without using a turn.
    virtual void ReloadBulletAutomatically() = 0;
    /// The bullet of kind id leaves the hand.
    virtual void ClearBullet(int32_t id) = 0;
    /// A loaded bullet is selected and in hand.
    virtual bool CheckBulletInHand() = 0;
    /// Shows the aim for a drag vector (design pixels).
    virtual void Aim(Engine::Vector2 dir) = 0;
    /// Fires along the drag vector; the last bullet of the shot posts PlayerTurnEndEvent.
    virtual void Shoot(Engine::Vector2 dir) = 0;
    /// CP gain and the bullet's after-hit skills, once the hit's damage is dealt.
    virtual void ApplySpAfterHit(bool hitCrucial, bool monsterDied) = 0;
    /// The bullet being fired is the last of its shot.
    virtual bool IsLastBullet() = 0;
    /// The attack bonus the owned bullets grant the player.
    virtual float GetExAtk() = 0;
    /// Shows or hides the CP preview while aiming.
    virtual void PreviewCp(bool isOn) = 0;
    /// The selected slot's owned bullet, nullptr when none. Unlike the bullet object it outlives the shot: when a
    /// bullet's BulletDiedEvent is delivered its object is already gone, so read the skill and weight here.
    virtual BulletInfo* GetCurBulletInfo() { return nullptr; }
    /// A shot is under way: bullets still to fire, or fired ones that have neither hit nor died. False when no shot
    /// runs. A hit holds the turn back while this is true: the shot's later bullets may still hit or kill.
    virtual bool ShotPending() { return false; }
};

}  // namespace Korvane
