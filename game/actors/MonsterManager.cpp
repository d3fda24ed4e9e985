/*
 * Turns a 1-based progress counter into monsters built by MonsterFactory. A death check advances
 * the counter, and the end of a map scroll then starts a delayed routine that builds the monster
 * at progress - 1. SetMonsters must come first, since creation reads the stored list and scale.
 */
#include "game/actors/MonsterManager.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/actors/Monster.h"
#include "game/actors/MonsterFactory.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"

namespace Korvane {

Monster* MonsterManager::GetCurMonster() { return curMonster.Get(); }

void MonsterManager::SetMonsters(const std::vector<Config::MonsterConfig>& monsters,
                                 const Config::StatLvScaleInfo& scaleInfo) {
    stageMonsters = monsters;
    curScale = scaleInfo;
}

void MonsterManager::CreateMonster(int idx) {
    // Stored before the empty check, so progress moves even when nothing is created: idx 2 gives
    // 3.
    stageProgress.store(idx + 1);
    if (stageMonsters.empty()) {
        Engine::Log::Debug(EmptyStageLog);
        return;
    }
    CreateAt(idx);
}

void MonsterManager::CreateMonsterByCurProgress() { CreateAt(stageProgress.load() - 1); }

bool MonsterManager::CreateAt(int index) {
    if (index < 0 || index >= static_cast<int>(stageMonsters.size())) {
        // Indexing past the list would read a monster that is not there; the stage simply has none here.
        Engine::Log::Error("MonsterManager: no monster at position " + std::to_string(index) + " of a stage of " +
                           std::to_string(stageMonsters.size()));
        return false;
    }
    // A rejected index returns earlier and leaves curMonster as it was.
    curMonster = MonsterFactory::Create(stageMonsters[static_cast<size_t>(index)], curScale);
    return static_cast<bool>(curMonster);
}

void MonsterManager::AddMonsterEmptyHandler(std::function<void()> act) { OnAllMonsterDied = std::move(act); }

// Each call advances progress, so call it once per death. With 3 monsters, progress 2 becomes 3
// and gives false; progress 3 becomes 4 and gives true.
bool MonsterManager::IsLastMonsterInStage() {
    const int progress = stageProgress.fetch_add(1) + 1;
    return static_cast<int>(stageMonsters.size()) < progress;
}

bool MonsterManager::IsCurMonsterInDefense() {
    Monster* monster = curMonster.Get();
    return monster && monster->InDefense();
}

int MonsterManager::GetDeadMonsterCount() { return stageProgress.load() - 1; }

void MonsterManager::RepeatCurStage() {
    stageProgress.store(1);
    // CreateAt only replaces the reference, so the old monster's object has to be destroyed here
    // or it would stay in the world.
    if (Monster* monster = curMonster.Get()) {
        Engine::GameObject* go = monster->GetGameObject();
        go->GetWorld().Destroy(go);
    }
    curMonster.Reset();
    CreateMonsterByCurProgress();
}

void MonsterManager::Start() {
    if (IsDuplicate()) return;
    listeners.Listen<MapMoveEndEvent>(this, &MonsterManager::OnMapMoveEnd);
}

void MonsterManager::OnSingletonDestroy() {
    StopAllRoutines();
    listeners.Clear();
}

void MonsterManager::OnMapMoveEnd(const EventMessage& msg) {
    if (!dynamic_cast<const MapMoveEndEvent*>(&msg)) return;
    StartRoutine(DelayCreateMonster());
}

Engine::Routine MonsterManager::DelayCreateMonster() {
    co_await Engine::Wait::Seconds(CreateDelay);
    CreateMonsterByCurProgress();
    // Posted after creation so listeners find the new monster current; it is sent even if none was
    // created.
    PostBattleMessage<PlayerTurnStartEvent>();
}

}  // namespace Korvane
