#pragma once
/// HomeViewController: the first controller of the game, made by the UI facade's home run and kept to the end.
/// It shows the title (PreView) at start-up and, on "home.enter", closes it, opens the battle screen and the home
/// overlay (HomeView); Show completes then, and the start-up goes on. After that it keeps the overlay in step
/// with the battle:
///   "stageClear.enter", "stageFail.enter"       -> the improve hub shows over the result (coins won rain in)
///   "stageClear.continue", "stageFail.continue" -> the hub hides again
///   "stageClear.back", "stageFail.back"         -> the overlay is back: mask, start button and hub
///   "levelup.enter"                             -> the level-up screen, awaited in its own controller
///   "reforge.enter"                             -> the reforge screen, the same way
///   "coin.modify", "diamond.modify"             -> the tabs read the progress store's short number ("12.3K")
///   "principle.confirm"                         -> the title, when it is not up and the home not entered yet
///   "reward.enter"                              -> the extra diamonds chest (ExtraDiaView), when the time
///                                                  service gives today's date; refused with a toast otherwise
///   "reward.get"                                -> a video for the chest; granted, it pays, counts one of the
///                                                  day's five and closes; not granted, the chest stays usable
///   "reward.close"                              -> the chest closes with nothing changed
/// Entering home acts once: a second "home.enter" makes no second battle screen or overlay. The chest opens one
/// at a time, and its get and close act once per opening (the gate "extraDia"); only the chest's own videos
/// count against its allowance, never the offline screen's.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/core/ViewControllerBase.h"

namespace Korvane {

class ExtraDiaView;
class HomeView;
class PreView;

class HomeViewController : public UIFrameWork::ViewControllerBase {
public:
    /// Shows the title and completes when the player has left it (at once when that already happened).
    Engine::Task<> Show();

    /// The title view, nullptr when it is not up.
    PreView* Title() const;
    /// The home overlay, nullptr before the home was entered.
    HomeView* View() const;
    /// The extra diamonds chest, nullptr when it is not open.
    ExtraDiaView* ChestView() const;
    int CoinInChest() const { return coinInChest; }
    int DiamondInChest() const { return diamondInChest; }

    static constexpr const char* ChestGate = "extraDia";

    void RegisterHandlers() override;

private:
    void EnterPreview();
    void EnterHome();
    void OnBattleGap();
    void OnBattleResume();
    void OnBackToHome();
    void RefreshCoins();
    void RefreshDiamonds();
    Engine::Task<> EnterExtraDia();
    void GetExtraDia();
    void RewardSuccess();
    void CloseExtraDia();

    Engine::Ref<PreView> preView;
    Engine::Ref<HomeView> homeView;
    // Taken until the title is left; then every waiting Show passes it on, so later ones complete at once.
    std::unique_ptr<Engine::AsyncSemaphore> semaphore;
    int coinsAtStart = 0;  // the coins when the battle last started, for the rain at its result
    Engine::Ref<ExtraDiaView> extraDiaView;
    int coinInChest = 0;
    int diamondInChest = 0;
    int chestLeft = 0;          // today's chests left when it opened
    bool chestOpening = false;  // today's allowance is being asked for: a second press opens nothing
};

}  // namespace Korvane
