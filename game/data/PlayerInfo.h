#pragma once
/// PlayerInfo: the player's progress record, saved as "Infos/PlayerInfo.json" with its fields in this order.
/// Of each owned bullet only Rank, ConfigId and EffectIds are saved.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/bullets/BulletInfo.h"

namespace Korvane {

struct PlayerInfo {
    int Rank = 0;            ///< player level, 1..number of PCHpInfo rows
    int StageLevel = 0;      ///< Level of the current stage
    int StageProgress = 0;   ///< progress step shown in battle, 1..step count of the stage
    int CP = 0;              ///< combat points, reset at every load
    int Hp = 0;              ///< hit points at the start of a battle
    float Atk = 0;           ///< extra attack lent by the owned bullets (recomputed, never trusted from the file)
    int Coin = 0;
    int Diamond = 0;
    std::optional<std::string> LastOnlineTime;  ///< "yyyy-MM-dd HH:mm:ss"; null until first recorded
    std::vector<int> ReadGuide;
    bool EnterLevelUp = false;
    bool EnterReforge = false;
    /// Owned bullets in acquisition order. A deque, so that the references the bullet roster and the screens
    /// hold stay valid when a stage awards a new bullet.
    std::deque<BulletInfo> BulletInKnapsack;
    std::vector<int> BulletInUsing;  ///< slot s holds the knapsack position of its bullet
};

/// The progress file's JSON, keys in the record's order.
Engine::OrderedJson ToJson(const PlayerInfo& info);
/// Reads a saved record field by field; missing keys keep the defaults above. A value of the wrong kind leaves
/// its field at the default and is listed in badFields ("field Coin: wants a number, got string"), so one bad
/// field costs only itself. In the lists a bad item goes alone: a ReadGuide id is dropped, while an EffectIds
/// or BulletInUsing item and a bullet that is not an object stay as an id no table has (an empty slot), so the
/// positions after it hold. Throws std::runtime_error only when the record is not a JSON object.
PlayerInfo PlayerInfoFromJson(const Engine::Json& json, std::vector<std::string>* badFields = nullptr);

/// The id a bad saved item is kept as: no table has it.
inline constexpr int kUnreadableId = -1;

}  // namespace Korvane
