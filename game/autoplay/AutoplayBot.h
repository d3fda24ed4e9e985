#pragma once
/// AutoplayBot: plays the battle as a person at the battle screen would, with a finger of scripted pointer input.
/// On each PlayerTurnAvailableEvent it keeps the bullet in hand, or taps the first ready bullet button under
/// "FunctionSection/Bullets" (or, when every button is used, taps the reload button, which gives the turn
/// away), then aims and shoots on the battle screen's pad: it presses in the touch area, slides the knob out
/// (KnobReach of the ring's radius) along the direction AimSolver finds for the current monster's vital area
/// (or the nearest part of it in the bullet's reach), holds it for AimPause and lets go there.
/// A share MissRate of its shots is aimed to miss, drawn from its own generator seeded with the world's seed.
///
/// It also watches the run: it counts stages cleared and failed, turns, shots, hits, player deaths and manual
/// reloads, and fails the run on an error written to the log, or when no battle message came for StallSeconds
/// of simulated time, or when a button it tapped did nothing.
/// It collects the offline reward with its single collect button when that screen greets it, taps the title's
/// start as soon as the title is up, and the home overlay's start whenever the overlay is
/// home (at start-up and after a result's back) once the boot has placed the player and the first monster.
/// A result screen is left ResultPause seconds after it opened by a tap on its continue button; every
/// BackEvery-th result by a tap on back instead, and then on the overlay's start.
/// Before leaving a result it spends the coins on the level-up screen, opened by the improve hub's 升级 (over
/// the result, or at home after back): the quick level-up while it is live, else the character's next rank, as
/// long as the coins last, then the screen's close.
/// On the reforge screen, after the reroll, it puts the strongest reserve bullet (by HitWorth: attack at its
/// rank with its effects) into
/// battle in place of the weakest battle bullet when it hits harder: its box, its status screen's 上阵, then the
/// weakest battle box; with no reserve bullet stronger it leaves the slots alone.
/// A guide that comes up is read for GuidePause seconds and closed with its close button; a turn's aim waits
/// until no guide is up.
/// It stops acting once Stages stages are cleared; whoever drives the frames then ends the run with SummaryLine().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/core/UiHandlerSet.h"
#include "game/autoplay/AimSolver.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Engine {
class GameObject;
}

namespace Korvane {

class BattleView;
class BulletInfo;
class Monster;

struct AutoplayStats {
    int StagesCleared = 0;
    int Turns = 0;        ///< player turns the bot acted in (a shot or a reload)
    int Aims = 0;         ///< aims held on the pad (one per shot, AimPause before it)
    int Shots = 0;        ///< releases on the pad that fired (a multi-bullet shot counts once)
    int Hits = 0;         ///< BulletHitEvent
    int Misses = 0;       ///< shots aimed to miss
    int Reloads = 0;      ///< turns given away for a reload with the reload button
    int PlayerDeaths = 0; ///< StageFailEvent
    int StagesFailed = 0; ///< fail screens opened ("stageFail.enter")
    int LevelUps = 0;     ///< ranks bought for the player and its bullets on the level-up screen
    int Rerolls = 0;      ///< bullet effects rerolled on the reforge screen
    int Swaps = 0;        ///< reserve bullets put into battle on the reforge screen
    double SimulatedSeconds = 0;
};

/// One attempt at a stage as the bot met it, from its first turn to its result (for the balance report).
struct StageAttempt {
    int Stage = 0;          ///< the stage's Level when the attempt began
    bool Won = false;
    int Turns = 0;          ///< turns and shots in this attempt
    int Shots = 0;
    int CoinsEarned = 0;    ///< coins and diamonds come in only during battle and at its result
    int DiamondsEarned = 0;
    int RankOnArrival = 0;  ///< the character's rank when the attempt began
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
    /// Seconds between looks for a screen to start from (the offline reward, the title, the home overlay).
    float ScreenGlance = 0.1f;
    /// Seconds a guide stays up before the bot taps its close button.
    float GuidePause = 0.5f;
    /// Every this many results the bot goes back to the home overlay instead of continuing; 0: never.
    int BackEvery = 0;
    /// Every this many results left by continue the bot also rerolls a battle bullet's effects; 0: never.
    int RerollEvery = 1;
    /// Effects of this rarity or rarer that add damage are kept (locked) when the bot rerolls (KeepLocks).
    int KeepRarity = 3;
    /// Rerolls at most on one visit to the reforge screen (the diamonds permitting).
    int RerollsPerVisit = 5;
    /// Failing one stage this many times in a row ends the run as failed: the bot cannot win it, and would
    /// otherwise play on for ever.
    int MaxFailsInARow = 20;
    /// Off: the bot never opens the level-up screen (a player who never levels up).
    bool BuyLevels = true;
    /// Off: the bot only watches and counts (a person plays).
    bool Play = true;

    /// A bot that plays is in the loaded scenes: a person is not at the controls.
    static bool Playing();
    /// A guide view is up (the UI facade's guide screen).
    static bool GuideUp();

    const AutoplayStats& Stats() const { return stats; }
    /// Every stage attempt that got as far as a result, in order.
    const std::vector<StageAttempt>& Attempts() const { return attempts; }
    bool Finished() const { return stats.StagesCleared >= Stages; }
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    /// "autoplay: stages cleared C, turns T, shots S, hits H, player deaths D, simulated seconds X,
    /// stages failed F, manual reloads R, levels bought L, rerolls X"
    std::string SummaryLine() const;
    /// The shot of the last turn, as aimed.
    const std::optional<AimShot>& LastShot() const { return lastShot; }

    /// The world points a shot at this monster may aim for, best first: its vital area's centres and the edges
    /// facing the player, then its normal area's, then a point above its feet.
    static std::vector<Engine::Vector2> AimPoints(const Monster& monster);
    /// The best of them.
    static Engine::Vector2 AimPoint(const Monster& monster);
    /// Which of the bullet's effects a reroll keeps locked, slot by slot: every effect of the top rarity (5),
    /// and every effect of keepRarity or rarer that adds damage to a shot (not a shield, the low-health bonus
    /// or extra combat points). A slot without an effect is never locked.
    static std::vector<bool> KeepLocks(const BulletInfo& bullet, int keepRarity);
    /// What one hit of the bullet is worth as its status screen reads: its attack at its rank times the
    /// expected factor of its effects (damage bonus, critical chance and damage, finisher, charge).
    static float HitWorth(BulletInfo& bullet);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMessage(const EventMessage& msg);
    Engine::Task<> OnStageClear();
    Engine::Task<> OnStageFail();
    /// Opens the level-up screen from the improve hub, buys with the quick level-up while it is live, else
    /// the character's next rank, as long as the coins last, and closes it; all by taps.
    Engine::Routine VisitLevelup();
    /// Opens the reforge screen from the improve hub, and on the status screen of the battle bullet with the
    /// most effects KeepLocks leaves unlocked (then the lowest sum of rarities), sets the locks KeepLocks gives
    /// and rerolls while the diamonds reach (up to RerollsPerVisit times, the locks set again after each roll);
    /// then puts a stronger reserve bullet into battle (SwapInStrongerReserve) and closes the screen; all by taps.
    Engine::Routine VisitReforge();
    /// On the open reforge screen: the strongest reserve bullet into the weakest battle bullet's slot when it
    /// is worth more a hit (HitWorth), by its box, its status screen's put-in-battle button and the battle box; all
    /// by taps.
    Engine::Routine SwapInStrongerReserve();
    void Fail(std::string reason);
    void ListenUi();
    /// A finger's tap on the centre of a button (or toggle): pressed, let go a frame later. tapLanded tells
    /// afterwards whether it was on screen to tap.
    Engine::Routine Tap(Engine::Ref<Engine::GameObject> target);
    /// After a result ("stageClear", "stageFail"): a tap on continue, or on back and then start.
    Engine::Routine LeaveResult(std::string result);
    Engine::Routine PlayTurn();
    /// Reads the open guide, then taps its close button until it is gone.
    Engine::Routine CloseGuide();
    /// Taps the first ready bullet button unless a bullet is in hand; ends with the bullet in hand, or with
    /// none when every button is used.
    Engine::Routine SelectReadyBullet();
    /// Taps the reload button; counts the reload, or fails the run when it did not take place.
    Engine::Routine ReloadByButton();

    /// Opens an attempt at the first turn after a result (or the first ever), and closes it at the next result.
    void BeginAttempt();
    void EndAttempt(bool won);

    AutoplayStats stats;
    std::vector<StageAttempt> attempts;
    std::optional<StageAttempt> attempt;  // open, with the counts and balances at its start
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
    bool tapLanded = false;
    bool atHomeScreens = false;  // a visit to the improve hub's screens is under way: no start tap meanwhile
    double nextStartTap = 0;
    bool startedOnce = false;  // the overlay's start was tapped since the UI root was made
    int results = 0;
    int failsInARow = 0;
};

}  // namespace Korvane
