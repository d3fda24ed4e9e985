/*
 * Turns a saved bullet record and its table row into battle values, then answers the battle's
 * questions about attack, price, shots and combat points. Initialize finds the row, fills the
 * effect slots, and lets HandleEffects and ParseSpSkill decode their texts;
 * ApplyInherentSkillValues then sets what the skill fixes for good. Atk, ExAtk, CoinCost and
 * IsUsable start this derivation themselves, while the shot and combat point methods only read its
 * results, so it must have run before them. BeforeShoot, AfterShoot and OnBulletLoad change the
 * shot counters during a battle.
 */
#include "game/bullets/BulletInfo.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/bullets/EffectText.h"
#include "game/data/DataCache.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

namespace {

// Without a progress store there are no points to spend, so finishers and charges see 0.
int32_t CurrentCp() {
    DataCache* cache = DataCache::Instance();
    return cache ? cache->GetAvailableCp() : 0;
}

}  // namespace

// Copies the row into Config and derives everything at once, unlike a default-built record, which
// waits for its first use.
BulletInfo::BulletInfo(const Korvane::Config::BulletConfig& config, int32_t rank,
                       std::optional<std::vector<int32_t>> effects)
    : Rank(rank), ConfigId(config.Id), EffectIds(effects ? std::move(*effects) : std::vector<int32_t>{}),
      Config(config) {
    // The row is given: Initialize must not look it up again by id.
    configGiven = true;
    Initialize();
}

// The order matters: the row comes first, BaseWeightLevel must be set before HandleEffects starts
// from it, and the skill numbers must be parsed before ApplyInherentSkillValues reads them.
void BulletInfo::Initialize() {
    if (initialized) return;
    DataCache* cache = DataCache::Instance();
    if (!configGiven) {
        const Korvane::Config::BulletConfig* row = cache ? cache->FindBulletConfig(ConfigId) : nullptr;
        if (!row) {
            // A warning: the progress store keeps such a record on purpose (it comes back with its row), and
            // the roster leaves its slot empty.
            if (!reportedMissingConfig)
                Engine::Log::Warning("BulletInfo: no BulletConfig with Id " + std::to_string(ConfigId) +
                                     "; the bullet cannot be used");
            reportedMissingConfig = true;
            return;
        }
        Config = *row;
        configGiven = true;
    }
    // Set even when the coefficient lists turn out short, so that error is logged once; only a
    // missing row leaves the derivation open for a retry.
    initialized = true;

    usable = Config.Atk.size() >= 3 && Config.ExAtk.size() >= 3 && Config.CoinCost.size() >= 3;
    if (!usable)
        Engine::Log::Error("BulletInfo: BulletConfig " + std::to_string(Config.Id) +
                           " needs three numbers in each of Atk, ExAtk and CoinCost; the bullet cannot be used");

    BaseWeightLevel = Config.Weight;

    Effects.clear();
    if (!EffectIds.empty()) {
        // An id without a row still takes a slot, which keeps Effects and EffectIds parallel.
        for (int32_t id : EffectIds) {
            const Korvane::Config::BulletExEffConfig* row = cache ? cache->FindEffectConfig(id) : nullptr;
            Effects.push_back(row ? std::optional(*row) : std::nullopt);
        }
    } else if (cache) {
        for (const auto& row : cache->GetInitialEffects()) {
            Effects.emplace_back(row);
            EffectIds.push_back(row.Id);
        }
        // A starting effect the table lacks is an empty slot, so a bullet always has its five, and the id is
        // saved to take its row once the table has it again.
        for (int32_t id : DataCache::InitialEffectIds)
            if (std::find(EffectIds.begin(), EffectIds.end(), id) == EffectIds.end()) {
                Effects.emplace_back(std::nullopt);
                EffectIds.push_back(id);
            }
    }
    HandleEffects();

    ParseSpSkill();
    ApplyInherentSkillValues();
}

bool BulletInfo::IsUsable() {
    Initialize();
    return initialized && usable;
}

void BulletInfo::ParseSpSkill() {
    SpSkill = BulletSp::None;
    SpValues.clear();
    if (Config.SpSkill.empty()) return;
    const std::vector<std::string_view> items = SplitEffectText(Config.SpSkill);
    if (auto sp = ParseBulletSp(items[0])) SpSkill = *sp;
    // A number that does not parse is dropped rather than stored as 0, so the count check below
    // sees it as missing.
    for (size_t i = 1; i < items.size(); ++i)
        if (auto value = ParseEffectFloat(items[i])) SpValues.push_back(*value);

    const int needed = BulletSpValueCount(SpSkill);
    if (static_cast<int>(SpValues.size()) < needed) {
        // A skill without its numbers would read garbage in battle; the bullet fights without it instead.
        Engine::Log::Error("BulletInfo: BulletConfig " + std::to_string(Config.Id) + " skill " +
                           std::string(BulletSpName(SpSkill)) + " needs " + std::to_string(needed) +
                           " numbers in SpSkill; the skill is ignored");
        SpSkill = BulletSp::None;
    }
}

// Covers only the skills whose effect is the same for every shot. Those that depend on the combat
// points or on the hit are decided in BeforeShoot and GetCpAfterShoot. None of the fields set here
// is reset by HandleEffects, so the effects can be recomputed without losing them.
void BulletInfo::ApplyInherentSkillValues() {
    TotalShootCount = 1;
    const float a = SpValues.empty() ? 0.0f : SpValues[0];
    switch (SpSkill) {
        case BulletSp::RndKeyHit:
            HitCrucialChance = a;
            break;
        case BulletSp::KeyHitNoSight:
            HitCrucialChance = 1;
            break;
        case BulletSp::KeyHitHpLost:
            HitCrucialChance = 1;
            ShootHpLosePercent = a;
            break;
        case BulletSp::Ex1AtkOnAny:
            SpDamageDecrease = a;
            TotalShootCount = 2;
            break;
        case BulletSp::BombAtGround:
            HitCrucialChance = -1;
            break;
        case BulletSp::GravityScale:
            GravityScale = a;
            break;
        case BulletSp::SpdScale:
            SpeedScale = a;
            break;
        case BulletSp::ExLoad:
            exShootGainStep = RoundHalfEven(a);
            break;
        default:
            break;
    }
}

// Puts each effect value back to its neutral start before applying the list, so repeated calls do
// not add up. Over several effects the damage, shield and chance amounts are summed, while counts
// and thresholds are taken from the last effect that sets them.
void BulletInfo::HandleEffects() {
    WeightLevel = BaseWeightLevel;
    EffectDamageIncrease = 0;
    ExCpOnContinuousHit = 0;
    CriticalFactor = DefaultCriticalFactor;
    CriticalChance = DefaultCriticalChance;
    HasExDmgAtLowHp = false;
    ExDmgHpLevel = 0;
    ExDmgHpStep = 0;
    HasExDmgAtExcute = false;
    ExDmgExcuteStep = 0;
    UltimateFactor = 1;
    UltimateShield = 0;
    ultimateCount = 0;
    StockFactor = 1;
    StockShield = 0;
    StockCrtChance = 0;
    stockCount = 0;
    for (const auto& effect : Effects)
        if (effect && !effect->Effect.empty()) ApplyEffect(effect->Effect);
}

// The text must not be empty, which HandleEffects checks. The items are views into text and are
// used only during this call; an argument past the end reads as empty text.
void BulletInfo::ApplyEffect(const std::string& text) {
    const std::vector<std::string_view> items = SplitEffectText(text);
    const std::string_view key = items[0];
    auto arg = [&items](size_t n) -> std::string_view { return n < items.size() ? items[n] : std::string_view(); };
    const std::string_view last = items.back();
    auto addFloat = [](float& target, std::string_view item) {
        if (auto v = ParseEffectFloat(item)) target += *v;
    };

    // Compared as a whole, so the longer keys that begin the same way reach their own branches
    // further down.
    if (key == "exDmg") {
        addFloat(EffectDamageIncrease, arg(1));
    } else if (key.starts_with("crt")) {
        // Both crt forms ignore the whole effect when the number does not parse.
        if (auto v = ParseEffectFloat(arg(1))) (key.ends_with("Dmg") ? CriticalFactor : CriticalChance) += *v;
    } else if (key == "weightMod") {
        if (auto n = ParseEffectInt(arg(1))) WeightLevel += *n;
        addFloat(EffectDamageIncrease, arg(2));
    } else if (key.starts_with("fin")) {
        // The amount is the last item in every form; the item after the key is the point cost,
        // unless the key contains All, which stands for the whole stock of points.
        if (key.ends_with("Shld")) addFloat(UltimateShield, last);
        else if (key.ends_with("Dmg")) addFloat(UltimateFactor, last);
        if (key.find("All") != std::string_view::npos) ultimateCount = -1;
        else if (auto n = ParseEffectInt(arg(1))) ultimateCount = *n;
    } else if (key.starts_with("stock")) {
        if (key.ends_with("Shld")) addFloat(StockShield, last);
        else if (key.ends_with("Dmg")) addFloat(StockFactor, last);
        else if (key.ends_with("Cri")) addFloat(StockCrtChance, last);
        if (key.find("All") != std::string_view::npos) stockCount = -1;
        else if (auto n = ParseEffectInt(arg(1))) stockCount = *n;
    } else if (key == "exDmgAtLowHp") {
        HasExDmgAtLowHp = true;
        if (auto v = ParseEffectFloat(arg(1))) ExDmgHpLevel = *v;
        // The table gives the bonus per percent of health, but health is a fraction, hence the
        // factor 100: 0.02 per percent becomes 2 per whole unit.
        if (auto v = ParseEffectFloat(arg(2))) ExDmgHpStep = *v * 100;
    } else if (key == "addExCP") {
        if (auto n = ParseEffectInt(arg(1))) ExCpOnContinuousHit = *n;
    } else if (key == "exDmgByEnemyHpLost") {
        HasExDmgAtExcute = true;
        if (auto v = ParseEffectFloat(arg(1))) ExDmgExcuteStep = *v * 100;
    }
}

// With coefficients 1, 2, 3 and Rank 2 the result is 4 + 4 + 3 = 11.
float BulletInfo::Quadratic(const std::vector<float>& k) const {
    if (k.size() < 3) return 0;
    const auto r = static_cast<float>(Rank);
    return k[0] * r * r + k[1] * r + k[2];
}

float BulletInfo::Atk() {
    Initialize();
    return initialized ? Quadratic(Config.Atk) : 0.0f;
}

float BulletInfo::ExAtk() {
    Initialize();
    return initialized ? Quadratic(Config.ExAtk) : 0.0f;
}

int32_t BulletInfo::CoinCost() {
    Initialize();
    if (!initialized || Config.CoinCost.size() < 3) return 0;
    // Coefficients are truncated to whole coins as before, but the sum is taken in 64 bits and capped: a
    // table coefficient past the int range (or a large rank) must not overflow into a negative price.
    constexpr auto lo = static_cast<int64_t>(std::numeric_limits<int32_t>::min());
    constexpr auto hi = static_cast<int64_t>(std::numeric_limits<int32_t>::max());
    // Clamps as a double before the cast, because converting a float outside the integer's range
    // is undefined. The cast then drops the fraction.
    auto whole = [](float k) {
        return static_cast<int64_t>(std::clamp(static_cast<double>(k), static_cast<double>(lo), static_cast<double>(hi)));
    };
    const int64_t a = whole(Config.CoinCost[0]);
    const int64_t b = whole(Config.CoinCost[1]);
    const int64_t c = whole(Config.CoinCost[2]);
    const int64_t s = whole(static_cast<float>(Rank) * static_cast<float>(Rank));
    // All factors are within 32 bits, so the sum fits in 64 before it is capped. Coefficients 2.9,
    // 10.5 and 100 at Rank 3 become 2, 10 and 100, giving 100 + 30 + 18 = 148.
    return static_cast<int32_t>(std::clamp<int64_t>(c + b * Rank + a * s, lo, hi));
}

void BulletInfo::BeforeShoot(int32_t curCp) {
    if (SpSkill != BulletSp::Ex2AtkOnCP3) return;
    // Zero is also divisible by 3 and has to be ruled out: 6 points fire three bullets, 0 or 4
    // fire one. The other branch clears what an earlier shot set.
    if (curCp > 0 && curCp % 3 == 0) {
        TotalShootCount = 3;
        SpDamageDecrease = SpValues.empty() ? 0.0f : SpValues[0];
    } else {
        TotalShootCount = 1;
        SpDamageDecrease = 0;
    }
}

void BulletInfo::AfterShoot() {
    if (SpSkill != BulletSp::ExLoad) return;
    // The counters are cleared before the event is raised, so a listener already sees the reset
    // values.
    ExShootCount = 0;
    TotalShootCount = 1;
    UiEvents::BattleBulletCountReset.Raise(ConfigId);
}

// The stored shots stop at exShootCountMax. With a step of 1, three reloads store 1, 2 and 3
// shots, so one shot then fires 2, 3 and 4 bullets.
void BulletInfo::OnBulletLoad() {
    if (SpSkill != BulletSp::ExLoad) return;
    const int32_t n = ExShootCount + exShootGainStep;
    if (n < exShootCountMax) {
        ExShootCount = n;
        UiEvents::BattleBulletCountGain.Raise(ConfigId);
    } else {
        ExShootCount = exShootCountMax;
    }
    TotalShootCount = ExShootCount + 1;
}

int32_t BulletInfo::GetCpAfterShoot(bool hitCrucial, bool killed) {
    int32_t base = 1;
    bool eligible = true;
    const float a = SpValues.size() > 0 ? SpValues[0] : 0.0f;
    const float b = SpValues.size() > 1 ? SpValues[1] : 0.0f;
    if (SpSkill == BulletSp::RndCPOnHit) {
        // The upper bound is one past b so that b itself can be drawn: 0 and 2 give 0, 1 or 2. A
        // draw of 0 also forfeits the effect bonus.
        base = Engine::Random::Source().Range(RoundHalfEven(a), RoundHalfEven(b + 1));
        eligible = base != 0;
    }
    if (SpSkill == BulletSp::AddCPOnKill && killed) base += RoundHalfEven(a);
    const bool risky = SpSkill == BulletSp::RiskyKeyHit;
    const int32_t bonus = eligible && (!risky || hitCrucial) ? ExCpOnContinuousHit : 0;
    // A RiskyKeyHit bullet earns 2 plus the bonus on a vital hit and nothing otherwise. For
    // AddCPOnKill with a = 2, a kill earns 1 + 2 plus the bonus.
    return bonus + (risky ? (hitCrucial ? 2 : 0) : base);
}

std::pair<int32_t, int32_t> BulletInfo::PreviewCp() const {
    // Counts one point for the shot and one for each stored shot: 2 stored and a bonus of 1 give
    // 4. RiskyKeyHit loses the sure point, since it earns only on a vital hit.
    const int32_t gain = ExShootCount + ExCpOnContinuousHit + (SpSkill == BulletSp::RiskyKeyHit ? 0 : 1);
    return {gain, GetLostCpInFin()};
}

int32_t BulletInfo::GetLostCpInFin() const {
    const int32_t cp = CurrentCp();
    if (ultimateCount == -1) return cp;
    // All or nothing: at a cost of 3, having 2 points spends 0 and having 5 spends 3.
    if (ultimateCount > 0) return cp >= ultimateCount ? ultimateCount : 0;
    return 0;
}

// A threshold of 0 or -1 is already met with no points at all.
bool BulletInfo::CheckStock() const { return CurrentCp() >= stockCount; }

// The result is an addition to the damage factor, 0 when nothing applies; the finisher and charge
// factors are not part of it.
float BulletInfo::GetCurAtkFactor(int32_t /*cp*/, float playerHp, float monsterHp) const {
    float bonus = EffectDamageIncrease;
    // With a level of 0.3, a step of 2 and health at 0.2, this adds 0.1 * 2 = 0.2.
    if (HasExDmgAtLowHp && playerHp < ExDmgHpLevel) bonus += (ExDmgHpLevel - playerHp) * ExDmgHpStep;
    // Grows with the health the monster has lost: at 0.6 left and a step of 0.5 it adds 0.4 * 0.5
    // = 0.2.
    if (HasExDmgAtExcute && monsterHp < 1) bonus += (1 - monsterHp) * ExDmgExcuteStep;
    return bonus;
}

}  // namespace Korvane
