#pragma once
/// One stage, a row of Config/ConfigStage.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Korvane::Config {

struct StageInfo {
    int Id = 0;                 ///< a bullet whose UnlockStage equals it is awarded on clearing
    std::string Name;           ///< not read by the game
    int Level = 0;              ///< stage number in play order, from 1
    std::string Scene;          ///< background: "Art/BackGround/" + Scene
    std::vector<int> Monsters;  ///< monster ids, one per progress step
    int BattleGold = 0;         ///< coins per defeated monster
    int StageDia = 0;           ///< diamonds for clearing
    int GoldDaily = 0;          ///< coins per 24 hours offline
    int DiaDaily = 0;           ///< diamonds per 24 hours offline
};

void from_json(const Engine::Json& j, StageInfo& out);

}  // namespace Korvane::Config
