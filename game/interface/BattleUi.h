#pragma once
/// The battle's narrow seam to the game's UI facade: the home and offline-reward runs, the turn banner and the
/// tutorial guides. The battle, the monsters and the bullets call only these statics; the facade with the
/// screens installs itself behind them later, and tests install their own.
///
///   co_await BattleUi::ShowHomeUI();
///   BattleUi::ShowFlag("Your Turn!");
///   if (BattleUi::ExistGuide()) ...            // a monster waits while a guide page is up
///
/// Built-in default (nothing installed): the home and offline runs complete at once (the game has no such
/// screens yet); ShowFlag shows the real banner "Prefab/UI/Flag" under the upper canvas; ShowGuide logs the
/// due pages of the pattern and shows nothing, leaving them due for the guide screen; ExistGuide is false. Main thread only.
#include <string>

#include "engine/core/Task.h"

namespace Korvane {

class FlagBehaviour;

/// What the facade offers the battle. An installed implementation must outlive its installation.
class IBattleUi {
public:
    virtual ~IBattleUi() = default;
    /// The title and home screens; completes when the player enters the battle.
    virtual Engine::Task<void> ShowHomeUI() = 0;
    /// The offline-reward screen (only after long enough away); completes when it closes.
    virtual Engine::Task<void> ShowOffline() = 0;
    /// The turn banner with the text ("Your Turn!", "Enemy's Turn!").
    virtual void ShowFlag(const std::string& text) = 0;
    /// The pending tutorial pages of the pattern ("player", "monster", "levelup", "reforge", "battle"), if any.
    virtual void ShowGuide(const std::string& pattern) = 0;
    /// A guide page is on screen.
    virtual bool ExistGuide() = 0;
};

class BattleUi {
public:
    static Engine::Task<void> ShowHomeUI();
    static Engine::Task<void> ShowOffline();
    static void ShowFlag(const std::string& text);
    static void ShowGuide(const std::string& pattern);
    static bool ExistGuide();

    /// Puts ui behind the statics; nullptr goes back to the built-in default.
    static void Install(IBattleUi* ui);
    /// The implementation in use (the built-in default when nothing is installed).
    static IBattleUi& Current();
    /// The built-in default's banner, nullptr until its first ShowFlag or once destroyed (tests).
    static FlagBehaviour* DefaultFlag();
};

}  // namespace Korvane
