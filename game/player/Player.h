#pragma once
/// Player: the avatar on the left of the battlefield. Holds HP (through its HP bar, which owns the HP and shield
/// arithmetic), the damage modifiers the bullet roster sets before a shot and the damage formula reads, the aim
/// pose and the avatar's animations. Built by PlayerFactory; lives for the whole run and is revived, never remade.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/data/PlayerInfo.h"
#include "game/field/ArrowBehaviour.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HpBarBehaviour.h"

namespace Korvane {

class Player : public Engine::Component {
public:
    static constexpr const char* AnimatorState = "State";
    // "State" values of the avatar controller.
    static constexpr int StateRun = 1;
    static constexpr int StateRunEnd = 2;
    static constexpr int StateHurt = 3;
    static constexpr int StateHurtEnd = 4;
    static constexpr int StateDie = 5;
    static constexpr int StateReborn = 6;

    Player();

    /// The progress record (owned by the data store, which outlives the player).
    PlayerInfo* Info = nullptr;
    float CurHp = 0;

    /// Active finisher and charge values, read by the damage formula.
    float UltimateFactor = 1;
    float UltimateShield = 0;
    float StockFactor = 1;
    float StockShld = 0;

    /// Finds the avatar's parts, sets HP from Info and the rank's maximum, resets every modifier.
    void Initialize();
    /// Every modifier, pending and active, back to its default.
    void InitializeAtkValues();

    // Assignments, not additions: the roster recomputes the whole value for each shot.
    void SetBulletIncreasement(float delta) { bulletDamageIncreasement = delta; }
    void SetBulletDecreasement(float delta) { bulletDamageDecreasement = delta; }
    void SetSelfIncreasement(float delta) { selfDamageIncreasement = delta; }
    void SetSelfDecreasement(float delta) { selfDamageDecreasement = delta; }
    void SetSelfCrtIncreasement(float delta) { crtDamageIncreasement = delta; }

    void SetFinFactor(float f) { ultimateFactor = f; }
    void SetFinShld(float f) { ultimateShield = f; }
    void SetStockFactor(float f) { stockFactor = f; }
    void SetStockShld(float f) { stockShld = f; }
    /// Makes the pending finisher active; a shield fraction above 0 grows the bar's shield (capped at max).
    void ApplyFin();
    /// The same for the pending charge values.
    void ApplyStock();
    /// One-shot values back to neutral after a hit; the pending values and the shield on the bar stay.
    void ResetFinAndStock();

    Engine::Transform* GetShootPos() const { return shootPos.Get(); }
    /// A monster's hit: the shield absorbs first, HP never below 0; the hit effect, a damage number and the
    /// hurt or death animation follow. DamageDecreasement does not reduce it.
    void DealDamage(float dmg, const std::string& effectName, bool critical);
    /// A skill cost: percent x max HP, never below 1 HP.
    void LoseHpPercent(float percent);

    void MoveToNext() { SetState(StateRun); }
    void MoveEnd() { SetState(StateRunEnd); }
    void EnableAim() { canAim = true; }
    void DisableAim() { canAim = false; }
    bool CanAim() const { return canAim; }
    /// last and input are already reversed from the drag (pulling back aims forward).
    void Aim(Engine::Vector2 last, Engine::Vector2 input);
    void AfterShoot() { CancelAim(); }
    void CancelAim();
    /// Full HP, no shield, the revive animation.
    void Reborn();

    // Called by the avatar's animation clips.
    void OnHurtEnd() { SetState(StateHurtEnd); }
    void OnStep(int i);
    void OnDiedEnd();

    int Rank() const { return Info ? Info->Rank : 0; }
    float Atk() const { return Info ? Info->Atk : 0; }
    float DamageIncreasement() const { return selfDamageIncreasement + bulletDamageIncreasement; }
    float DamageDecreasement() const { return selfDamageDecreasement + bulletDamageDecreasement; }
    float CrtDamageFactor() const { return crtDamageIncreasement; }
    float CurHpPercent() const { return maxHp > 0 ? CurHp / maxHp : 0; }
    float MaxHp() const { return maxHp; }

    /// The hit effect sprite by name; filled by the UI resources once they exist (until then the fx keeps its
    /// own hit sprite).
    std::function<Engine::SpritePtr(const std::string&)> HitEffects;

    Engine::Animator* GetAnimator() const { return animator.Get(); }
    Engine::Transform* Body() const { return body.Get(); }
    Engine::Transform* DamagePos() const { return damagePos.Get(); }
    ArrowBehaviour* Arrow() const { return arrow.Get(); }
    FxBehaviour* Fx() const { return fx.Get(); }
    HpBarBehaviour* HpBar() const { return hpBar.Get(); }

private:
    float RankMaxHp() const;
    void SetState(int value);
    void ShowDamageNumber(float dmg, bool critical);

    float maxHp = 0;
    float selfDamageIncreasement = 0;
    float selfDamageDecreasement = 0;
    float bulletDamageIncreasement = 0;
    float bulletDamageDecreasement = 0;
    float crtDamageIncreasement = 1.5f;
    float ultimateFactor = 1;
    float ultimateShield = 0;
    float stockFactor = 1;
    float stockShld = 0;
    bool canAim = false;

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> body;
    Engine::Ref<Engine::Transform> shootPos;
    Engine::Ref<Engine::Transform> damagePos;
    Engine::Ref<ArrowBehaviour> arrow;
    Engine::Ref<FxBehaviour> fx;
    Engine::Ref<HpBarBehaviour> hpBar;
};

}  // namespace Korvane
