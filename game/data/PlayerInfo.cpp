#include "game/data/PlayerInfo.h"

#include <stdexcept>

#include "game/data/ConfigField.h"

namespace Korvane {

Engine::OrderedJson ToJson(const PlayerInfo& info) {
    Engine::OrderedJson j = Engine::OrderedJson::object();
    j["Rank"] = info.Rank;
    j["StageLevel"] = info.StageLevel;
    j["StageProgress"] = info.StageProgress;
    j["CP"] = info.CP;
    j["Hp"] = info.Hp;
    j["Atk"] = info.Atk;
    j["Coin"] = info.Coin;
    j["Diamond"] = info.Diamond;
    j["LastOnlineTime"] = info.LastOnlineTime ? Engine::OrderedJson(*info.LastOnlineTime) : Engine::OrderedJson(nullptr);
    j["ReadGuide"] = info.ReadGuide;
    j["EnterLevelUp"] = info.EnterLevelUp;
    j["EnterReforge"] = info.EnterReforge;
    Engine::OrderedJson bullets = Engine::OrderedJson::array();
    for (const BulletInfo& b : info.BulletInKnapsack) {
        Engine::OrderedJson one = Engine::OrderedJson::object();
        one["Rank"] = b.Rank;
        one["ConfigId"] = b.ConfigId;
        one["EffectIds"] = b.EffectIds;
        bullets.push_back(std::move(one));
    }
    j["BulletInKnapsack"] = std::move(bullets);
    j["BulletInUsing"] = info.BulletInUsing;
    return j;
}

namespace {
void ReadFlag(const Engine::Json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_boolean()) throw Config::ConfigFieldError(name, "wants true or false");
    out = it->get<bool>();
}
}  // namespace

PlayerInfo PlayerInfoFromJson(const Engine::Json& j) {
    using Config::ReadField;
    if (!j.is_object()) throw std::runtime_error("the progress record must be a JSON object");
    PlayerInfo info;
    ReadField(j, "Rank", info.Rank);
    ReadField(j, "StageLevel", info.StageLevel);
    ReadField(j, "StageProgress", info.StageProgress);
    ReadField(j, "CP", info.CP);
    ReadField(j, "Hp", info.Hp);
    ReadField(j, "Atk", info.Atk);
    ReadField(j, "Coin", info.Coin);
    ReadField(j, "Diamond", info.Diamond);
    ReadField(j, "LastOnlineTime", info.LastOnlineTime);
    ReadField(j, "ReadGuide", info.ReadGuide);
    ReadFlag(j, "EnterLevelUp", info.EnterLevelUp);
    ReadFlag(j, "EnterReforge", info.EnterReforge);
    if (auto it = j.find("BulletInKnapsack"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw Config::ConfigFieldError("BulletInKnapsack", "wants a list");
        for (const auto& item : *it) {
            BulletInfo b;
            int rank = 0, configId = 0;
            std::vector<int> effects;
            ReadField(item, "Rank", rank);
            ReadField(item, "ConfigId", configId);
            ReadField(item, "EffectIds", effects);
            b.Rank = rank;
            b.ConfigId = configId;
            b.EffectIds.assign(effects.begin(), effects.end());
            info.BulletInKnapsack.push_back(std::move(b));
        }
    }
    ReadField(j, "BulletInUsing", info.BulletInUsing);
    return info;
}

}  // namespace Korvane
