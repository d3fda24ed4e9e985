#pragma once
/// Monster: the enemy of one progress step. It holds HP and attack scaled to the stage level, plays one entry
/// of its act script per monster turn, shows the coming acts on its indicator row, takes bullet damage and
/// hands the turn back through the event bus. Built and placed by the monster factory, which calls Initialize.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/data/MonsterConfig.h"
#include "game/data/StatLvScaleInfo.h"
#include "game/events/ListenerSet.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Korvane {

class EventMessage;
class FxBehaviour;
class HintBehaviour;
class HpBarBehaviour;
class IndicatorHolderBehaviour;
class MonsterCoinBehaviour;
class MonsterIndicatorBehaviour;

struct MonsterInfo {
    Config::MonsterConfig Config;
    Config::StatLvScaleInfo ScaleConfig;
};

class Monster : public Engine::Component {
public:
    struct ActionClass {
        std::string ActName;
        float ActValue = 0;  ///< parsed from simple entries; no rule reads it
        std::vector<std::string> SubActName;
    };
    struct Vector2Int {
        int x = 0;
        int y = 0;
    };

    static constexpr const char* AnimatorParameter = "State";
    static constexpr const char* HurtStateName = "monster_hurt";
    static constexpr int StateHurt = 10;
    static constexpr int StateHurtEnd = 11;
    static constexpr int StateDie = 12;
    static constexpr float DefaultDefense = 1.0f;
    static constexpr float DefaultAtkFactor = 1.0f;
    static constexpr float DefaultCrtAtkFactor = 1.5f;
    static constexpr float DefaultHealPercent = 0.3f;
    static constexpr float DefaultDefenseInGuard = 0.5f;
    static constexpr int BoomOffsetStep = 50;
    /// The pause before a non-attack act's effect, and between guide checks.
    static constexpr float halfSeconds = 0.5f;

    Monster();

    MonsterInfo Info;
    Vector2Int PxPos;
    std::vector<ActionClass> actions;
    std::vector<std::vector<std::string>> ActionStrList;
    std::vector<std::string> executedRndActions;
    std::deque<std::string> actQue;
    float Atk = 0;
    float originAtk = 0;
    float AtkFactor = DefaultAtkFactor;
    float DefensivePower = DefaultDefense;
    float hpMax = 0;
    int curTurnCount = 0;
    const size_t animatorHurtHash;

    // Widgets, set by the factory; Initialize looks among the monster's children for any left empty (the coin
    // is shared and lives elsewhere, so only the factory can give it).
    Engine::Ref<HintBehaviour> HintBhv;
    Engine::Ref<HpBarBehaviour> HpBar;
    Engine::Ref<IndicatorHolderBehaviour> IndicatorHolder;
    Engine::Ref<FxBehaviour> Fx;
    Engine::Ref<MonsterCoinBehaviour> Coin;
    std::vector<Engine::Ref<MonsterIndicatorBehaviour>> indicators;
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders;

    // Seams until the UI facade and the player actor exist: whether a tutorial guide is open (empty: none),
    // and whether the current player still has HP (empty: alive).
    std::function<bool()> ExistGuide;
    std::function<bool()> PlayerAlive;

    float CurHp() const { return curHp; }
    void SetCurHp(float value) { curHp = value; }
    float CurHpPercent() const { return curHp / hpMax; }

    /// Stats, script, indicators and bus listeners. A script that does not parse (or an HP bar that is
    /// missing) logs an error and leaves the monster without a turn.
    void Initialize();
    /// The entry for curTurnCount mod the entry count.
    ActionClass GetAction() const;
    void ExecuteAction();
    void ExecuteAction(const ActionClass& act);
    /// True when HP reached 0.
    bool DealDamage(float value, bool crucialOrCritical);
    void HealHp(float value);
    bool InDefense() const;
    void Boom(float weight);
    void PlayShock();

    void OnAttackEnd();
    void OnHurtEnd();
    void OnDieEnd();
    /// The shot's last bullet died after a hit: hands the turn over if a hurt ended while the shot was still
    /// under way and held it back. The battle controller calls it on BulletAllDiedEvent.
    void OnShotEnd();
    /// The monster's turn has started (from a hurt, a complete miss or a reload by hand): until the next player
    /// turn, no hurt hands it over again.
    void MarkTurnStarted() { turnStarted = true; }
    bool TurnStarted() const { return turnStarted; }
    /// After each act, including the first half of a double act.
    void OnActionExecuteEnd();

    /// Reads an act script (grammar in game/data/ActScript.h) into entries and their indicator icons, logging
    /// its warnings. False (with error set, the outputs untouched) when the script would leave a turn unended.
    static bool FillAction(const std::string& script, std::vector<ActionClass>& acts,
                           std::vector<std::vector<std::string>>& icons, std::string& error);
    /// Whether name is one of the seven acts a monster knows.
    static bool IsKnownAct(const std::string& name);

protected:
    void OnDestroy() override;

private:
    void FillIndicator();
    void ActionDisplay(const std::string& actName);
    void OnMonsterTurnAvailable(const EventMessage& msg);
    void OnPlayerTurnAvailable(const EventMessage& msg);
    void OnPlayerTurnEnd(const EventMessage& msg);
    Engine::Routine WaitGuideThenAct();
    Engine::Routine AttackRoutine(float delay, bool critical);
    Engine::Routine DelayedStep(std::function<void()> step);
    void ShowDamage(float value, bool crucialOrCritical);
    Engine::Animator* GetAnimator() const;
    void HandOverTurn();

    float curHp = 0;
    // One hand-over per player turn: a shot of several bullets hurts the monster several times.
    bool turnStarted = false;
    bool handOverHeld = false;  // a hurt ended while the shot's later bullets were still on their way
    ListenerSet listeners;  // the turn listeners Init adds, released with the monster
};

/// Registers Monster and MonsterManager with the template component registry, and MonsterManager as the
/// manager behind ComponentProvider's monster centre.
void RegisterActorComponents();

}  // namespace Korvane
