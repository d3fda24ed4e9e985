#pragma once
/// The battle's narrow seam to the game's UI facade: the home and offline-reward runs, the turn banner and the
/// tutorial guides. The battle, the monsters and the bullets call only these statics.
///
///   co_await BattleUi::ShowHomeUI();
///   BattleUi::ShowFlag("Your Turn!");
///   if (BattleUi::ExistGuide()) ...            // a monster waits while a guide page is up
///
/// The facade is a component implementing IBattleUi, found as ComponentProvider finds the centres: the cached
/// one while its component lives, else the first such component in the loaded scenes, else the manager bound
/// with BindManager. It reads as absent once its component is gone, so nothing here can dangle. With no facade
/// the null one answers: the two runs complete at once, ShowFlag and ShowGuide show nothing (a debug line each),
/// ExistGuide is false. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Task.h"

namespace Korvane {

/// What the facade offers the battle. Implemented by a scene component (the UI facade, its stand-in, tests').
class IBattleUi {
public:
    virtual ~IBattleUi() = default;
    /// The title and home screens; completes when the player leaves the title screen.
    virtual Engine::Task<void> ShowHomeUI() = 0;
    /// The offline-reward screen (only after long enough away); completes when it closes.
    virtual Engine::Task<void> ShowOffline() = 0;
    /// The turn banner with the text ("Your Turn!", "Enemy's Turn!").
    virtual void ShowFlag(const std::string& text) = 0;
    /// The pending tutorial pages of the pattern (see game/data/GuidePatterns.h), if any.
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

    /// Names the facade manager asked when no scene component implements IBattleUi. Manager is a
    /// SingletonComponent implementing IBattleUi.
    template <class Manager>
    static void BindManager() {
        Bind([]() -> IBattleUi* { return Manager::Instance(); });
    }
    /// The facade in use, or the null facade when there is none.
    static IBattleUi& Current();
    /// A facade component is in use (false: the null facade answers).
    static bool HasFacade();
    /// Forgets the cached facade and the binding (tests).
    static void Reset();

private:
    static void Bind(std::function<IBattleUi*()> manager);
};

}  // namespace Korvane
