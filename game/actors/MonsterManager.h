#pragma once
/// MonsterManager: the monster roster of the current stage. It holds the stage's monsters in fighting order,
/// their level scaling, the current monster and the 1-based stage progress, and serves them to the battle as
/// its monster centre. When the map stops scrolling it makes the next monster 0.6 s later and starts the
/// player's turn.
///
///   center->SetMonsters(data->GetMonstersByStage(level), scale);
///   center->CreateMonster(0);                       // progress 1
///   if (center->IsLastMonsterInStage()) ...         // once per death: progress + 1, past the end?
#include <atomic>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singletons.h"
#include "game/interface/IMonsterCenter.h"
#include "game/data/MonsterConfig.h"
#include "game/data/StatLvScaleInfo.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class Monster;

class MonsterManager final : public Engine::SingletonComponent<MonsterManager>, public IMonsterCenter {
public:
    /// Seconds between the end of the map scroll and the next monster.
    static constexpr float CreateDelay = 0.6f;
    /// Debug line written when the stage has no monsters to create.
    static constexpr const char* EmptyStageLog = "未获取到当前关卡的配置怪物！";

    Monster* GetCurMonster() override;
    /// Progress = idx + 1; then the monster at idx (the previous one is left alone). An empty list logs
    /// EmptyStageLog and creates nothing; an idx outside a non-empty list logs an error and creates nothing.
    void CreateMonster(int idx) override;
    void SetMonsters(const std::vector<Config::MonsterConfig>& monsters,
                     const Config::StatLvScaleInfo& scaleInfo) override;
    /// Stored only: nothing calls it.
    void AddMonsterEmptyHandler(std::function<void()> act) override;
    bool IsLastMonsterInStage() override;
    bool IsCurMonsterInDefense() override;
    int GetDeadMonsterCount() override;
    void RepeatCurStage() override;

    /// The monster at the current progress becomes current. A progress outside the list logs an error and
    /// creates nothing.
    void CreateMonsterByCurProgress();

    /// 1-based position of the current monster; after IsLastMonsterInStage, of the next one.
    int StageProgress() const { return stageProgress.load(); }
    const std::vector<Config::MonsterConfig>& StageMonsters() const { return stageMonsters; }
    const Config::StatLvScaleInfo& CurScale() const { return curScale; }

protected:
    void Start() override;
    void OnSingletonDestroy() override;

private:
    void OnMapMoveEnd(const EventMessage& msg);
    Engine::Routine DelayCreateMonster();
    /// Builds the monster at 0-based index into curMonster; false (logged) when the index is outside the list.
    bool CreateAt(int index);

    std::vector<Config::MonsterConfig> stageMonsters;
    Config::StatLvScaleInfo curScale;
    Engine::Ref<Monster> curMonster;
    std::atomic<int> stageProgress{0};
    std::function<void()> OnAllMonsterDied;
    ListenerSet listeners;  // the map listener, released with the centre
};

}  // namespace Korvane
