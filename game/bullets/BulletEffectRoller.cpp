/*
 * Two weighted draws in a row, over static tables that all callers share. Roll takes a class from
 * GetRandomRare and a row of it from GetFromRarity, then adds the group of each row drawn to the
 * exclusions of the next draw. EnsureBuilt fills the tables on first use, so a caller needs no
 * set-up call once the data cache exists.
 */
#include "game/bullets/BulletEffectRoller.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "game/data/DataCache.h"

namespace Korvane {

void BulletEffectRoller::Build(const std::vector<Config::BulletExEffConfig>& effects) {
    allEffect = effects;
    effectDict.clear();
    for (const auto& effect : allEffect) effectDict[effect.Rarity].push_back(effect);
    built = true;
}

void BulletEffectRoller::Reset() {
    allEffect.clear();
    effectDict.clear();
    built = false;
}

void BulletEffectRoller::EnsureBuilt() {
    // An empty table is not kept: a draw before the tables were loaded must not leave reforging empty for good.
    if (built && !allEffect.empty()) return;
    // Without a cache the tables stay as they are; an empty one makes the draw return nothing, and
    // the next draw tries again.
    if (DataCache* cache = DataCache::Instance()) Build(cache->BulletExEffConfigs);
}

int32_t BulletEffectRoller::GetRandomRare() {
    const int32_t total = std::accumulate(rareWeight.begin(), rareWeight.end(), 0);
    int32_t a = Engine::Random::Source().Range(0, total + 1);
    // Takes each weight off the roll until the rest fits: 70 becomes 30, then 5, which fits in 20,
    // so the rarity is 3.
    for (size_t i = 0; i < rareWeight.size(); ++i) {
        if (rareWeight[i] >= a) return static_cast<int32_t>(i) + 1;
        a -= rareWeight[i];
    }
    return static_cast<int32_t>(rareWeight.size()) + 1;
}

std::optional<Config::BulletExEffConfig> BulletEffectRoller::GetFromRarity(int32_t rarity,
                                                                          const std::vector<int32_t>& subGroupIds) {
    EnsureBuilt();
    auto found = effectDict.find(rarity);
    if (found == effectDict.end() || found->second.empty()) return std::nullopt;
    const std::vector<Config::BulletExEffConfig>* pool = &found->second;

    std::vector<Config::BulletExEffConfig> filtered;
    if (!subGroupIds.empty()) {
        for (const auto& effect : *pool)
            if (std::find(subGroupIds.begin(), subGroupIds.end(), effect.Group) == subGroupIds.end())
                filtered.push_back(effect);
        // When every effect of the rarity is in an excluded group, the group may repeat rather than draw nothing.
        if (!filtered.empty()) pool = &filtered;
    }

    // Summed over the pool in use, so the roll matches the weights left after filtering.
    int32_t total = 0;
    for (const auto& effect : *pool) total += effect.Weight;
    int32_t a = Engine::Random::Source().Range(0, total + 1);
    for (const auto& effect : *pool) {
        if (effect.Weight < a) {
            a -= effect.Weight;
            continue;
        }
        return effect;
    }
    return std::nullopt;
}

std::vector<Config::BulletExEffConfig> BulletEffectRoller::Roll(const std::vector<int32_t>& curSubGroupIds) {
    std::vector<int32_t> groups = curSubGroupIds;
    // Fixed before the loop from the locked groups alone, because groups grows with each
    // successful draw.
    const int n = 5 - static_cast<int>(curSubGroupIds.size());
    std::vector<Config::BulletExEffConfig> result;
    for (int i = 0; i < n; ++i) {
        const int32_t rarity = GetRandomRare();
        if (auto effect = GetFromRarity(rarity, groups)) {
            groups.push_back(effect->Group);
            result.push_back(std::move(*effect));
        }
    }
    return result;
}

}  // namespace Korvane
