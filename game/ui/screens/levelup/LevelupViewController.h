#pragma once
/// LevelupViewController: the level-up screen's logic. It shows LevelupView, buys the character's next rank and
/// the bullets' ranks through the progress store (which pays, raises and saves), refreshes the screen in place
/// after every purchase, and completes Show when the close button posts "levelup.close".
///
/// The home overlay opens it on "levelup.enter" through Enter, which makes the controller, awaits Show and ends
/// the controller; while the screen is open a second "levelup.enter" does nothing:
///
///   WithEvent(UiEvents::LevelupEnter, [] { return LevelupViewController::Enter(); });
///
/// Each buying button acts once per frame's clicks (a double click buys one rank) and not at all once the
/// close was pressed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "framework/core/ViewControllerBase.h"

namespace Korvane {

class BulletInfo;
class DataCache;
class LevelupView;

class LevelupViewController : public UIFrameWork::ViewControllerBase {
public:
    static constexpr const char* CharacterSprite = "Art/Avatar/Canyon/avatar_idle";

    /// The "levelup.enter" step of the home overlay: shows the screen and, once it closed, ends the controller.
    /// Does nothing while the screen is open, or without a UI root.
    static Engine::Task<> Enter();

    /// Shows the screen (the "levelup" guide too on the first visit ever) and completes when it is closed.
    /// Called while the screen is open it shows nothing more and completes when that screen has closed.
    Engine::Task<> Show();
    /// Show has begun and not completed.
    bool IsShowing() const { return showing; }

    /// Buys the character's next rank when the coins reach its price. At the last rank, or at a rank the rank
    /// table has no row for, nothing is paid.
    void TryLevelupPlayer();
    /// Buys one rank of a listed bullet below the character's rank; whether it was bought.
    bool TryLevelupBullet(BulletInfo& info);
    /// One rank for each listed bullet below the character's rank, in display order, until the first the coins
    /// do not reach.
    void TryQuickLevelUp();
    /// Plays the close sound and lets Show complete; the buying buttons stop acting.
    void Close();

    LevelupView* View() const;
    /// The bullets in display order: the battle slots' first, then the other owned ones in knapsack order.
    const std::vector<BulletInfo*>& SortBulletInfos() const { return sortBulletInfos; }
    /// The price of the character's next rank; nothing when the rank has no row in the rank table.
    std::optional<int> CurPlayerLevelupCost() const { return curPlayerLevelupCost; }

    void RegisterHandlers() override;

private:
    void UpdateContent(const Engine::SpritePtr& sprite);
    void SortBullets(DataCache& data);
    bool Lists(const BulletInfo& info) const;
    /// Arms a buying button again at the next frame, so the clicks of one frame buy once.
    Engine::Task<> ReopenNextFrame(std::string gate);

    Engine::Ref<LevelupView> view;
    std::unique_ptr<Engine::AsyncSemaphore> semaphore;
    std::vector<BulletInfo*> sortBulletInfos;
    std::optional<int> curPlayerLevelupCost;
    bool showing = false;  // from Show's start to its end
    bool open = false;     // shown and its close not yet pressed
    bool rowsMade = false;  // the view of this showing has its bullet rows
};

}  // namespace Korvane
