#pragma once
/// The monster roster the battle reaches through ComponentProvider (implemented by MonsterManager).
#include <functional>
#include <vector>

#include "game/data/MonsterConfig.h"
#include "game/data/StatLvScaleInfo.h"

namespace Korvane {

class Monster;

class IMonsterCenter {
public:
    virtual ~IMonsterCenter() = default;
    /// The monster of the current progress step; nullptr when none was created or it has been destroyed.
    virtual Monster* GetCurMonster() = 0;
    /// Creates the stage's monster at 0-based position idx and makes it current; progress becomes idx + 1.
    virtual void CreateMonster(int idx) = 0;
    /// The ordered monster list of the stage and its level scaling.
    virtual void SetMonsters(const std::vector<Config::MonsterConfig>& monsters,
                             const Config::StatLvScaleInfo& scaleInfo) = 0;
    /// Stores a callback for "every monster of the stage died".
    virtual void AddMonsterEmptyHandler(std::function<void()> act) = 0;
    /// Advances the progress by one, then tells whether it passed the stage's monster count.
    /// @warning Not a query: call it exactly once per monster death.
    virtual bool IsLastMonsterInStage() = 0;
    /// Whether the current monster is guarding.
    virtual bool IsCurMonsterInDefense() = 0;
    /// Progress minus 1.
    virtual int GetDeadMonsterCount() = 0;
    /// Progress back to 1, the current monster destroyed and the first one created again.
    virtual void RepeatCurStage() = 0;
};

}  // namespace Korvane
