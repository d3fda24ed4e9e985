#pragma once
/// AutoplayBot: plays the battle as a player at the aiming pad would.
/// On each PlayerTurnAvailableEvent it selects the first loaded bullet of the battle slots (or, when every slot
/// is used, reloads by hand, which gives the turn away), then aims and shoots with a finger of scripted pointer
/// input on the battle screen's pad: it presses in the touch area, slides the knob out (KnobReach of the ring's
/// radius) along the direction AimSolver finds for the current monster's vital area (or the nearest part of it
/// in the bullet's reach), holds it for AimPause and lets go there.
/// A share MissRate of its shots is aimed to miss, drawn from its own generator seeded with the world's seed.
///
/// It also watches the run: it counts stages cleared and failed, turns, shots, hits, player deaths and manual
/// reloads, and fails the run on an error written to the log, or when no battle message came for StallSeconds
/// of simulated time.
/// It presses the screens' buttons as their own UI events, as a player would tap them: the home screen's start
/// ("battle.enter") once the UI root is there and the boot has placed the player and the first monster, and a
/// result screen's continue ("stageClear.continue", "stageFail.continue") ResultPause seconds after it opened;
/// every BackEvery-th result it presses back instead ("stageClear.back", "stageFail.back") and then start again.
/// While a stage result is up it spends the coins on levels, as the home overlay's improve hub lets a player
/// do: the cheapest of the player's next rank and the battle bullets' next levels, as long as the coins last.
/// A guide that comes up is read for GuidePause seconds and closed with its close button, by a tap of scripted
/// pointer input as a finger would make it; a turn's aim waits until no guide is up.
/// It stops acting once Stages stages are cleared; whoever drives the frames then ends the run with SummaryLine().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "framework/core/UiHandlerSet.h"
#include "game/autoplay/AimSolver.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class Monster;

struct AutoplayStats {
    int StagesCleared = 0;
    int Turns = 0;        ///< player turns the bot acted in (a shot or a reload)
    int Aims = 0;         ///< aims held on the pad (one per shot, AimPause before it)
    int Shots = 0;        ///< releases on the pad that fired (a multi-bullet shot counts once)
    int Hits = 0;         ///< BulletHitEvent
    int Misses = 0;       ///< shots aimed to miss
    int Reloads = 0;      ///< turns given away for a manual reload
    int PlayerDeaths = 0; ///< StageFailEvent
    int StagesFailed = 0; ///< fail screens opened ("stageFail.enter")
    int LevelUps = 0;     ///< ranks bought for the player and its bullets at the stage results
    double SimulatedSeconds = 0;
};

class AutoplayBot : public Engine::Component {
public:
    int Stages = 1;
    float MissRate = 0;
    /// Simulated seconds without a battle message that count as a stall.
    float StallSeconds = 60;
    /// Seconds between the turn becoming available and the aim, and between the aim and the shot.
    float ThinkPause = 0.3f;
    float AimPause = 0.4f;
    /// How far out the bot holds the pad's knob, as a part of the ring's radius.
    float KnobReach = 0.8f;
    /// Seconds a stage result stays before the bot presses one of its buttons, and between back and start.
    float ResultPause = 1.0f;
    /// Seconds a guide stays up before the bot taps its close button.
    float GuidePause = 0.5f;
    /// Every this many results the bot goes back to the home overlay instead of continuing; 0: never.
    int BackEvery = 0;
    /// Failing one stage this many times in a row ends the run as failed: the bot cannot win it, and would
    /// otherwise play on for ever.
    int MaxFailsInARow = 20;
    /// Off: the bot only watches and counts (a person plays).
    bool Play = true;

    /// A bot that plays is in the loaded scenes: a person is not at the controls.
    static bool Playing();
    /// A guide view is up (the UI facade's guide screen).
    static bool GuideUp();

    const AutoplayStats& Stats() const { return stats; }
    bool Finished() const { return stats.StagesCleared >= Stages; }
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    /// "autoplay: stages cleared C, turns T, shots S, hits H, player deaths D, simulated seconds X,
    /// stages failed F, manual reloads R"
    std::string SummaryLine() const;
    /// The shot of the last turn, as aimed.
    const std::optional<AimShot>& LastShot() const { return lastShot; }

    /// The world points a shot at this monster may aim for, best first: its vital area's centres and the edges
    /// facing the player, then its normal area's, then a point above its feet.
    static std::vector<Engine::Vector2> AimPoints(const Monster& monster);
    /// The best of them.
    static Engine::Vector2 AimPoint(const Monster& monster);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMessage(const EventMessage& msg);
    Engine::Task<> OnStageClear();
    Engine::Task<> OnStageFail();
    /// Buys levels with the coins, cheapest first; returns how many.
    int SpendCoins();
    void Fail(std::string reason);
    void ListenUi();
    /// Presses a screen's button: its UI event.
    static void Press(const std::string& button);
    /// After a result ("stageClear", "stageFail"): continue, or back and then start.
    Engine::Routine LeaveResult(std::string result);
    Engine::Routine PlayTurn();
    /// Reads the open guide, then taps its close button until it is gone.
    Engine::Routine CloseGuide();
    /// Selects the first loaded slot; false when none is loaded.
    bool SelectLoadedBullet();

    AutoplayStats stats;
    std::string failure;
    std::optional<AimShot> lastShot;
    Engine::Random random;
    double lastMessageTime = 0;
    std::string lastMessage = "none";
    int logSink = -1;
    ListenerSet listeners;
    UIFrameWork::UiHandlerSet uiHandlers;
    bool turnRunning = false;
    bool closingGuide = false;
    bool entered = false;  // the home screen's start was pressed since the UI root was made
    int results = 0;
    int failsInARow = 0;
};

}  // namespace Korvane
