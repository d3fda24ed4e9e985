#pragma once
/// ReforgeViewController: drives the reforge screen and its status screen. It lives while the screen is open:
/// Enter (the home overlay's "reforge.enter" handler) makes it, awaits Show until "reforge.close", ends it
/// and queues ReforgeCompleteEvent, on which the battle screen rebuilds its bullet buttons.
///
/// States: browsing; one status screen open over the list; waiting for a battle slot after "reforge.preReplace"
/// (tapping a reserve box then opens nothing) until "reforge.replace". A reroll is all or nothing: it draws the
/// effects of every open slot first, and only a full draw that the diamonds can pay for changes the bullet and
/// takes the cost, once.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/core/ViewControllerBase.h"
#include "framework/event/UiEventArgs.h"

namespace Korvane {

class BulletInfo;
class DataCache;
class ReforgeInfo;
class ReforgeStatusView;
class ReforgeView;

class ReforgeViewController : public UIFrameWork::ViewControllerBase {
public:
    /// What a reroll did.
    enum class RerollResult {
        Done,            ///< paid, the open slots hold new effects
        NothingToRoll,   ///< every slot is kept
        TooFewDiamonds,  ///< refused, nothing changed
        ShortDraw,       ///< the draw gave fewer effects than open slots; nothing changed, nothing paid
    };

    /// The reforge screen's whole run: opens it unless it is open already (then it does nothing at all), waits
    /// for its close, ends the controller and queues ReforgeCompleteEvent. Without a UI root it logs and ends.
    static Engine::Task<> Enter();
    /// Rerolls the effects of bullet's slots that info does not keep, paying info.DiamondCost to store.
    static RerollResult Reroll(BulletInfo& bullet, const ReforgeInfo& info, DataCache& store);

    /// Opens the reforge screen and completes when it is closed. A second call while it is open ends at once.
    Engine::Task<> Show();
    /// The screen is open and not yet closed.
    bool IsShowing() const { return showing && !closed; }

    void Close();
    void EnterStatus(const UIFrameWork::UiIntFlag& bullet);
    void CloseStatus();
    void PreReplaceBullet(int32_t id);
    void ReplaceBullet(int32_t id);
    void OnBulletReforge(const ReforgeInfo& info);

    ReforgeView* View() const;
    ReforgeStatusView* StatusView() const;
    int32_t BulletIdWaitForOnBoard() const { return bulletIdWaitForOnBoard; }
    /// The bullet of the open (or last) status screen; nullptr when none.
    BulletInfo* CurBullet() const;

    void RegisterHandlers() override;

private:
    void FillView();
    /// Knapsack position of the first owned bullet of this kind, -1 when none.
    static int KnapsackIndexOf(int32_t configId);

    Engine::Ref<ReforgeView> reforgeView;
    Engine::Ref<ReforgeStatusView> reforgeStatusView;
    Engine::AsyncSemaphore semaphore{0, 1};
    std::vector<int> sortBulletInfos;  // knapsack positions in display order
    int curBullet = -1;                // knapsack position
    int32_t bulletIdWaitForOnBoard = -1;
    bool showing = false;
    bool closed = false;
};

}  // namespace Korvane
