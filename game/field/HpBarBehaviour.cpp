/*
 * Keeps an actor's HP and shield and draws them as two gauges. Operations compute the new value
 * first, then pass it to SetSpriteValue, which scales the fill against the full size recorded in
 * Awake. Most amounts go through Finite, so a NaN or infinity counts as 0. A missing gauge sprite
 * stops only the drawing, not the arithmetic.
 */
#include "game/field/HpBarBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Korvane {

namespace {
CustomSprite TakeGauge(Engine::GameObject* bar, const char* child) {
    CustomSprite gauge;
    Engine::GameObject* go = bar->Find(child);
    if (!go) return gauge;
    if (auto* sr = go->GetComponent<Engine::SpriteRenderer>()) {
        gauge.Sprite = sr;
        // Read before any redraw, since SetSpriteValue later overwrites the renderer's size and
        // the full length would be lost.
        const Engine::Vector2 size = sr->GetSize();
        gauge.InitialLength = size.x;
        gauge.InitialHeight = size.y;
    }
    return gauge;
}

// NaN and infinities from bad data must not get into the gauge.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

void HpBarBehaviour::Awake() {
    hpSprite = TakeGauge(GetGameObject(), "Hp");
    shieldSprite = TakeGauge(GetGameObject(), "Shield");
}

void HpBarBehaviour::Initialize(float max, float cur, float shield) {
    // The maximum is set first because the HP and shield clamps use it; keeping it at 0 or more
    // also keeps the clamp bounds in valid order.
    maxValue = std::max(0.0f, Finite(max));
    curHp = std::clamp(Finite(cur), 0.0f, maxValue);
    SetSpriteValue(hpSprite, curHp);
    SetShield(shield);
}

float HpBarBehaviour::GainHP(float val) {
    curHp = std::clamp(curHp + Finite(val), 0.0f, maxValue);
    SetSpriteValue(hpSprite, curHp);
    return curHp;
}

float HpBarBehaviour::LoseHP(float val) {
    // Bypasses the shield, unlike DealDamage; the upper bound matters when val is negative and so
    // raises HP.
    curHp = std::clamp(curHp - Finite(val), 0.0f, maxValue);
    SetSpriteValue(hpSprite, curHp);
    return curHp;
}

float HpBarBehaviour::LoseHpByPercent(float val) {
    // With max 100, HP 30 and val 0.5, 30 - 50 falls below the floor and HP becomes 1. The outer
    // min keeps that floor from exceeding a maximum below 1.
    curHp = std::min(maxValue, std::max(1.0f, curHp - maxValue * Finite(val)));
    SetSpriteValue(hpSprite, curHp);
    return curHp;
}

float HpBarBehaviour::DealDamage(float val) {
    val = Finite(val);
    if (val <= 0) return curHp;
    if (curShield > 0) {
        const float oldShield = curShield;
        const float absorbed = std::min(curShield, val);
        SetShield(std::max(curShield - absorbed, 0.0f));
        // Compared with the shield before the hit: shield 20, HP 50 and val 35 leave shield 0,
        // carry 15 over and give HP 35, while val 20 stops here.
        if (val <= oldShield) return curHp;
        val -= oldShield;
    }
    curHp = std::max(curHp - val, 0.0f);
    SetSpriteValue(hpSprite, curHp);
    return curHp;
}

void HpBarBehaviour::SetHp(float val) {
    curHp = val;
    SetSpriteValue(hpSprite, curHp);
}

void HpBarBehaviour::GainShield(float val) { SetShield(curShield + Finite(val)); }

void HpBarBehaviour::GainShieldPercent(float val) { SetShield(curShield + maxValue * Finite(val)); }

void HpBarBehaviour::ClearShield() { SetShield(0); }

void HpBarBehaviour::SetShield(float value) {
    curShield = std::clamp(Finite(value), 0.0f, maxValue);
    SetSpriteValue(shieldSprite, curShield);
}

void HpBarBehaviour::SetSpriteValue(CustomSprite& sprite, float val) {
    Engine::SpriteRenderer* sr = sprite.Sprite.Get();
    if (!sr) return;
    // A maximum of 0 gives an empty gauge instead of a division by zero. At 30 of 120 the fraction
    // is 0.25, so a gauge 2 units long is drawn 0.5 long.
    const float fraction = maxValue > 0 && std::isfinite(val) ? std::clamp(val / maxValue, 0.0f, 1.0f) : 0.0f;
    sr->SetSize({fraction * sprite.InitialLength, sprite.InitialHeight});
    // A zero size means "native size" to the renderer, so an empty gauge is hidden instead.
    sr->SetEnabled(fraction > 0);
}

}  // namespace Korvane
