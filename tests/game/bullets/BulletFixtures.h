#pragma once
// Shared pieces of the bullet tests: effect and bullet rows built in code, a DataCache holding them, a UI event
// centre that records what was raised, and random sources.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/data/DataCache.h"
#include "tests/support/HeadlessWorld.h"

namespace BulletTesting {

inline Korvane::Config::BulletExEffConfig Effect(int id, std::string text, int rarity = 1, int group = 0,
                                                  int weight = 1) {
    Korvane::Config::BulletExEffConfig e;
    e.Id = id;
    e.Name = "effect " + std::to_string(id);
    e.Rarity = rarity;
    e.Group = group;
    e.Weight = weight;
    e.Effect = std::move(text);
    return e;
}

inline Korvane::Config::BulletConfig Bullet(int id, std::string spSkill = {}, int weight = 2) {
    Korvane::Config::BulletConfig b;
    b.Id = id;
    b.Name = "bullet " + std::to_string(id);
    b.Weight = weight;
    b.SpSkill = std::move(spSkill);
    b.Atk = {0.5f, 2, 10};
    b.ExAtk = {0, 1, 0};
    b.CoinCost = {10.9f, 5, 100};
    return b;
}

/// Records every UI event raised, in order.
class RecordingEventCenter final : public Korvane::UIFrameWork::IViewEventCenter {
public:
    void RegisterUiEventHandler(const std::string&, Korvane::UIFrameWork::UiEventHandler) override {}
    void UnRegisterUiEventHandler(const std::string&, Korvane::UIFrameWork::UiEventHandler) override {}
    void TriggerUiEvent(const std::string& eventKey, Korvane::UIFrameWork::UiEventArgs arg) override {
        const int32_t* value = arg.TryGet<int32_t>();
        raised.emplace_back(eventKey, value ? *value : -1);
    }
    std::vector<std::pair<std::string, int32_t>> raised;
};

/// Plays back fixed integer draws and records the ranges asked for.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    explicit ScriptedRandom(std::deque<int> values) : draws(std::move(values)) {}
    int Range(int min, int max) override {
        ranges.emplace_back(min, max);
        int v = draws.empty() ? min : draws.front();
        if (!draws.empty()) draws.pop_front();
        return v;
    }
    float Value() override { return 0; }
    std::deque<int> draws;
    std::vector<std::pair<int, int>> ranges;
};

/// A world with a DataCache filled in code and the UI event centre replaced by a recorder.
class BulletWorldTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        cache = Korvane::DataCache::Instance();
        ASSERT_NE(cache, nullptr);
        for (int id = 2995; id <= 2999; ++id) cache->BulletExEffConfigs.push_back(Effect(id, ""));
        Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(&events);
    }
    void TearDown() override {
        Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(nullptr);
        Engine::Random::SetSource(nullptr);
    }
    /// Adds effect rows for the texts (ids from 100) and returns their ids.
    std::vector<int32_t> AddEffects(const std::vector<std::string>& texts) {
        std::vector<int32_t> ids;
        for (const auto& text : texts) {
            const int id = 100 + static_cast<int>(cache->BulletExEffConfigs.size());
            cache->BulletExEffConfigs.push_back(Effect(id, text));
            ids.push_back(id);
        }
        return ids;
    }
    void SetCp(int cp) { cache->PlayerInfo.CP = cp; }

    Korvane::DataCache* cache = nullptr;
    RecordingEventCenter events;
};

}  // namespace BulletTesting
