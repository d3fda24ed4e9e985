#pragma once
/// One bullet the player owns. Only Rank, ConfigId and EffectIds are saved; everything else is derived from the
/// configuration tables by Initialize and recomputed from the effect list by HandleEffects. It also carries the
/// per-battle counters of the skills that count shots.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/bullets/BulletSp.h"
#include "game/data/BulletConfig.h"
#include "game/data/BulletExEffConfig.h"

namespace Korvane {

class BulletInfo {
public:
    static constexpr float DefaultCriticalFactor = 1.5f;
    static constexpr float DefaultCriticalChance = 0.0f;

    /// Empty record, as read back from the progress file; derivation waits for the first use.
    BulletInfo() = default;
    /// A bullet of the given kind and level. No effect ids (or an empty list) gives the five starting effects.
    BulletInfo(const Korvane::Config::BulletConfig& config, int32_t rank, std::optional<std::vector<int32_t>> effects);

    // ---- saved ----------------------------------------------------------------------------------------
    int32_t Rank = 0;                ///< level, from 1; never above the player's rank
    int32_t ConfigId = 0;            ///< Id of the BulletConfig row
    std::vector<int32_t> EffectIds;  ///< effect ids, one per slot

    // ---- derived --------------------------------------------------------------------------------------
    Korvane::Config::BulletConfig Config;
    BulletSp SpSkill = BulletSp::None;
    std::vector<float> SpValues;  ///< the skill's numbers A, B, ... in order
    /// Effect rows parallel to EffectIds; an id without a row is an empty slot.
    std::vector<std::optional<Korvane::Config::BulletExEffConfig>> Effects;

    float CriticalFactor = DefaultCriticalFactor;
    float CriticalChance = DefaultCriticalChance;
    int32_t ExCpOnContinuousHit = 0;
    int32_t BaseWeightLevel = 0;
    int32_t WeightLevel = 0;          ///< picks the launch-speed factor
    float EffectDamageIncrease = 0;   ///< 0.2 = +20 %
    bool HasExDmgAtLowHp = false;
    float ExDmgHpLevel = 0;           ///< player health fraction below which the bonus starts
    float ExDmgHpStep = 0;            ///< bonus per whole unit of health fraction below the level
    bool HasExDmgAtExcute = false;
    float ExDmgExcuteStep = 0;        ///< bonus per whole unit of the enemy's lost health fraction
    float UltimateFactor = 1;
    float UltimateShield = 0;         ///< fraction of the player's maximum health
    float StockFactor = 1;
    float StockShield = 0;
    float StockCrtChance = 0;
    int32_t ExShootCount = 0;         ///< shots stored by ExLoad
    int32_t TotalShootCount = 1;      ///< bullets fired by one shot
    /// Above 0: chance that any hit is vital; -1: never vital; 0: the area struck decides.
    float HitCrucialChance = 0;
    float SpDamageIncrease = 0;
    float SpDamageDecrease = 0;
    float GravityScale = 1;
    float SpeedScale = 1;
    float ShootHpLosePercent = 0;     ///< fraction of maximum health paid per shot

    /// Derivation; runs once. Without a configuration row it logs and stays undone, so a later call can retry.
    void Initialize();
    bool IsInitialized() const { return initialized; }
    /// False when the configuration row is missing or a coefficient list is short; such a bullet cannot be used.
    bool IsUsable();

    /// a*r^2 + b*r + c of Config.Atk at r = Rank (0 for an unusable bullet).
    float Atk();
    /// The same form with Config.ExAtk: the attack this bullet adds to the player's.
    float ExAtk();
    /// Coins to raise the bullet from its level: c + b*r + a*s with the coefficients and s = r^2 truncated.
    int32_t CoinCost();

    /// Ex2AtkOnCP3: picks the shot's bullet count and damage reduction from the CP.
    void BeforeShoot(int32_t curCp);
    /// ExLoad: drops the stored shots and raises "battle.bulletCountReset".
    void AfterShoot();
    /// ExLoad: a reload found the bullet unfired; stores more shots, raising "battle.bulletCountGain".
    void OnBulletLoad();
    /// Combat points earned by one hit.
    int32_t GetCpAfterShoot(bool hitCrucial, bool killed);
    /// (gain, lose) expected from the next shot.
    std::pair<int32_t, int32_t> PreviewCp() const;
    /// Combat points the finisher would spend now (0: it would not fire).
    int32_t GetLostCpInFin() const;
    /// Whether the charge is active at the current CP.
    bool CheckStock() const;
    /// Damage bonus from effects for the coming shot; the health values are fractions 0..1. cp is unused.
    float GetCurAtkFactor(int32_t cp, float playerHp, float monsterHp) const;
    /// Recomputes every effect-derived value from Effects alone.
    void HandleEffects();

private:
    void ApplyEffect(const std::string& text);
    void ParseSpSkill();
    void ApplyInherentSkillValues();
    float Quadratic(const std::vector<float>& coefficients) const;

    bool initialized = false;
    bool configGiven = false;  // Config holds the row (given to the constructor or found by ConfigId)
    bool reportedMissingConfig = false;
    bool usable = false;
    int32_t ultimateCount = 0;   ///< finisher CP cost; -1 = all; 0 = no finisher
    int32_t stockCount = 0;      ///< charge CP threshold; -1 = always
    int32_t exShootGainStep = 1;
    int32_t exShootCountMax = 3;
};

}  // namespace Korvane
