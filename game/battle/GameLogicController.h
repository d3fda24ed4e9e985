#pragma once
/// GameLogicController: drives the battle scene. Its boot sequence (started from Start) loads the data, hands
/// the bullets to the roster, listens to the battle messages, starts the music, waits for the home run,
/// creates the player and the stage's first monster and waits for the offline-reward run. Then it is the turn
/// state machine: each battle message moves the battle on (banners, damage, awards, stage clear, fail and
/// repeat, creation of monsters), and curMode tells whose turn it is. It saves the progress file on quit.
/// One per battle scene; it reaches the battle services only through ComponentProvider and the UI through
/// BattleUi. Main thread only.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class EventMessage;
class IBulletCenter;
class IMonsterCenter;
class IPlayerCenter;

class GameLogicController : public Engine::Component {
public:
    /// The delay before a monster created by the controller appears, in seconds.
    static constexpr float CreateMonsterDelay = 0.6f;

    /// 1 while it is the player's turn, -1 during the monster's, 0 in between. One value for the whole program;
    /// a new controller (a new battle scene) starts it at 0, and it is 0 again once the controller is gone.
    static int32_t CurMode() { return curMode; }

    IPlayerCenter* playerCenter() const;
    IBulletCenter* bulletCenter() const;
    IMonsterCenter* monsterCenter() const;

    /// Registers the fourteen battle-message listeners, in the turn flow's order. Done once by the boot
    /// sequence; a second call adds nothing (the bus refuses the same listener twice).
    void RegisterEventListener();
    /// Gives the monster centre the stage's monster list and scaling and creates its first monster.
    /// A level beyond the tables uses their last rows (the stage level keeps counting after the last stage).
    /// progress is not used. Throws std::runtime_error when the stage or scaling table is empty.
    void CreateMonster(int stageLevel, int progress);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    Engine::Task<void> Boot();
    /// Waits CreateMonsterDelay, creates the stage's first monster and raises "battle.enter".
    Engine::Routine DelayedCreateMonster(int stageLevel, int progress);
    void StartDelayedCreation(int stageLevel, int progress);
    void ResetOneShotFactors();

    void OnPlayerStart(const EventMessage& msg);
    void OnPlayerAvailable(const EventMessage& msg);
    void OnPlayerEnd(const EventMessage& msg);
    void OnBulletHit(const EventMessage& msg);
    void OnBulletDied(const EventMessage& msg);
    void OnBulletAllDied(const EventMessage& msg);
    void OnMonsterStart(const EventMessage& msg);
    void OnMonsterAvailable(const EventMessage& msg);
    void OnMonsterHit(const EventMessage& msg);
    void OnMonsterEnd(const EventMessage& msg);
    void OnMonsterDied(const EventMessage& msg);
    void OnStageGain(const EventMessage& msg);
    void OnStageFail(const EventMessage& msg);
    void OnStageRepeat(const EventMessage& msg);

    static inline int32_t curMode = 0;
    ListenerSet listeners;         // the battle-message listeners, released with the controller
    bool dataLoaded = false;       // the progress store holds the loaded record, so quitting may save it
    bool creationPending = false;  // a delayed creation is waiting out its delay

};

}  // namespace Korvane
