#pragma once
/// HpBarBehaviour: an actor's HP and shield gauge, and the HP and shield arithmetic behind it. The shield takes
/// hits before HP. Both values stay in 0..max after every operation except SetHp.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvane {

/// One gauge fill: its renderer and the drawn size it had when the bar was made (the full gauge).
struct CustomSprite {
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    float InitialLength = 0;  ///< world units
    float InitialHeight = 0;  ///< world units
};

class HpBarBehaviour : public Engine::Component {
public:
    /// Sets maximum, HP and shield (HP and shield clamped to 0..max) and redraws both gauges.
    void Initialize(float max, float cur, float shield);
    /// HP = min(max, HP + val); returns HP.
    float GainHP(float val);
    /// HP = HP - val, never below 0; returns HP.
    float LoseHP(float val);
    /// HP = HP - max * val, never below 1 (a skill cost never kills); returns HP.
    float LoseHpByPercent(float val);
    /// The shield absorbs first, the rest comes off HP (never below 0); returns HP. val <= 0 changes nothing.
    float DealDamage(float val);
    /// HP = val, unchecked.
    void SetHp(float val);
    void GainShield(float val);
    /// Shield grows by max * val, capped at max.
    void GainShieldPercent(float val);
    void ClearShield();
    float GetShield() const { return curShield; }
    float GetHp() const { return curHp; }
    float GetMax() const { return maxValue; }

    /// Draws a gauge at val of the maximum: width = clamp(val / max, 0, 1) x its full length.
    void SetSpriteValue(CustomSprite& sprite, float val);
    const CustomSprite& HpSprite() const { return hpSprite; }
    const CustomSprite& ShieldSprite() const { return shieldSprite; }

protected:
    void Awake() override;

private:
    void SetShield(float value);
    CustomSprite hpSprite;
    CustomSprite shieldSprite;
    float maxValue = 0;
    float curHp = 0;
    float curShield = 0;
};

}  // namespace Korvane
