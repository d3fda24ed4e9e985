/*
 * Runs the reforge screen from opening to closing and carries out what its views ask for. Enter
 * gets the controller and awaits Show, which fills the view and sleeps on the semaphore until
 * Close releases it. Meanwhile UI events reach the handlers, which open the status screen, reroll
 * effects or swap bullets. Bullets are kept as knapsack indexes in sortBulletInfos and curBullet,
 * while events name them by config id, so handlers translate first. bulletIdWaitForOnBoard holds
 * the bullet waiting for a battle slot, or -1, and while it is set no status screen opens.
 */
#include "game/ui/screens/reforge/ReforgeViewController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/bullets/BulletEffectRoller.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/reforge/BulletReforgeBehaviour.h"
#include "game/ui/screens/reforge/ReforgeInfo.h"
#include "game/ui/screens/reforge/ReforgeStatusView.h"
#include "game/ui/screens/reforge/ReforgeView.h"

namespace Korvane {

namespace {

void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}

DataCache* Store() { return DataCache::HasInstance() ? DataCache::Instance() : nullptr; }

// A reference can still give a view that is already marked for destruction; such a view counts as
// gone here, so the handlers do not write to it.
template <class V>
V* Live(const Engine::Ref<V>& ref) {
    V* view = ref.Get();
    if (!view || view->IsDoomed() || view->GetGameObject()->IsDoomed()) return nullptr;
    return view;
}

// Initialize runs before Config is read for the icon.
Engine::SpritePtr IconOf(BulletInfo& bullet) {
    bullet.Initialize();
    return UIResourceCache::GetBulletIcon(bullet.Config.Icon);
}

}  // namespace

// ---- the screen's run --------------------------------------------------------------------------------------

Engine::Task<> ReforgeViewController::Enter() {
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    if (!center) {
        Engine::Log::Warning("ReforgeViewController: no UI root, so the reforge screen cannot open");
        co_return;
    }
    ReforgeViewController* controller = center->GetViewController<ReforgeViewController>();
    if (!controller) co_return;
    if (controller->showing) {
        // Showing it again would orphan the open view, and its close would end the screen twice.
        Engine::Log::Debug("ReforgeViewController: the reforge screen is open already");
        // The completion event is left to the run that is already open.
        co_return;
    }
    // The wait may last as long as the player likes and the controller may be gone after it, so it
    // is reached through a reference and tested again.
    const Engine::Ref<ReforgeViewController> self(controller);
    co_await controller->Show();
    if (ReforgeViewController* c = self.Get(); c && !c->IsDoomed()) c->Exit();
    PostBattleMessage<ReforgeCompleteEvent>();
}

Engine::Task<> ReforgeViewController::Show() {
    if (showing) co_return;
    showing = true;
    const UIFrameWork::UIType* type = nullptr;
    ReforgeView* view = CreateView<ReforgeView>(type);
    if (!view) {
        Engine::Log::Warning("ReforgeViewController: the reforge view could not be made");
        // No wait takes place on this path, so Enter goes on at once to Exit and the completion
        // event.
        co_return;
    }
    // Must be set before FillView, which finds the view through this reference.
    reforgeView = view;
    FillView();
    if (DataCache* store = Store(); store && store->AfterEnterReforge()) BattleUi::ShowGuide("reforge");
    // Sleeps here until Close releases the semaphore.
    co_await semaphore.WaitAsync();
}

// Lists the knapsack indexes with the battle bullets first, in slot order, then the rest in
// knapsack order. With six bullets owned and BulletInUsing {4, 1, 4, 9}, the repeated 4 and the
// out-of-range 9 drop out: the list is 4, 1, 0, 2, 3, 5 and inBattle is 2, so the first two boxes
// go to the battle row.
void ReforgeViewController::FillView() {
    ReforgeView* view = View();
    DataCache* store = Store();
    if (!view || !store) return;
    view->Clear();
    auto& knapsack = store->PlayerInfo.BulletInKnapsack;
    const int owned = static_cast<int>(knapsack.size());
    sortBulletInfos.clear();
    for (int k : store->PlayerInfo.BulletInUsing)
        if (k >= 0 && k < owned && std::find(sortBulletInfos.begin(), sortBulletInfos.end(), k) == sortBulletInfos.end())
            sortBulletInfos.push_back(k);
    const size_t inBattle = sortBulletInfos.size();
    for (int k = 0; k < owned; ++k)
        if (std::find(sortBulletInfos.begin(), sortBulletInfos.end(), k) == sortBulletInfos.end())
            sortBulletInfos.push_back(k);
    for (size_t i = 0; i < sortBulletInfos.size(); ++i) {
        BulletInfo& bullet = knapsack[static_cast<size_t>(sortBulletInfos[i])];
        Engine::SpritePtr icon = IconOf(bullet);
        view->AddBox(bullet.ConfigId, icon, i < inBattle);
    }
}

void ReforgeViewController::Close() {
    // A second close must not release the semaphore again; the flag also keeps EnterStatus from
    // opening a view on a closing screen.
    if (closed) return;
    closed = true;
    PlayUiSound("close");
    semaphore.Release();
}

// ---- the status screen -------------------------------------------------------------------------------------

ReforgeView* ReforgeViewController::View() const { return Live(reforgeView); }
ReforgeStatusView* ReforgeViewController::StatusView() const { return Live(reforgeStatusView); }

// Looks the bullet up anew on each call and tests the index against the present size, so an
// outdated index gives nullptr.
BulletInfo* ReforgeViewController::CurBullet() const {
    DataCache* store = Store();
    if (!store || curBullet < 0 || curBullet >= static_cast<int>(store->PlayerInfo.BulletInKnapsack.size()))
        return nullptr;
    return &store->PlayerInfo.BulletInKnapsack[static_cast<size_t>(curBullet)];
}

// Gives the first bullet with this config id, or -1 if there is none or no store.
int ReforgeViewController::KnapsackIndexOf(int32_t configId) {
    DataCache* store = Store();
    if (!store) return -1;
    const auto& knapsack = store->PlayerInfo.BulletInKnapsack;
    for (size_t k = 0; k < knapsack.size(); ++k)
        if (knapsack[k].ConfigId == configId) return static_cast<int>(k);
    return -1;
}

// The flag pair holds the bullet's config id and whether it is in battle. A tap is ignored while a
// bullet waits for a slot.
void ReforgeViewController::EnterStatus(const UIFrameWork::UiIntFlag& bullet) {
    if (bulletIdWaitForOnBoard != -1 || closed) return;
    // One at a time: a second view would hold locks the reroll never sees.
    if (StatusView()) return;
    DataCache* store = Store();
    if (!store) return;
    const auto& knapsack = store->PlayerInfo.BulletInKnapsack;
    // The indexes were gathered when the view was filled, so each is checked against the knapsack
    // as it is now. Battle bullets come first in the list and so win if a config id occurs twice.
    const auto found = std::find_if(sortBulletInfos.begin(), sortBulletInfos.end(), [&](int k) {
        return k >= 0 && static_cast<size_t>(k) < knapsack.size() && knapsack[static_cast<size_t>(k)].ConfigId == bullet.first;
    });
    if (found == sortBulletInfos.end()) return;
    // Set before FillBullet, which gets its bullet through CurBullet; the search has just shown
    // the index to be in range.
    curBullet = *found;
    const UIFrameWork::UIType* type = nullptr;
    ReforgeStatusView* view = CreateView<ReforgeStatusView>(type);
    if (!view) {
        Engine::Log::Warning("ReforgeViewController: the reforge status view could not be made");
        return;
    }
    reforgeStatusView = view;
    view->FillBullet(*CurBullet(), bullet.second);
}

// curBullet keeps its value, so a reroll delivered after the close still finds its bullet.
void ReforgeViewController::CloseStatus() {
    PlayUiSound("close");
    if (ReforgeStatusView* view = StatusView()) CloseView(view);
    reforgeStatusView.Reset();
}

// ---- rerolls -----------------------------------------------------------------------------------------------

ReforgeViewController::RerollResult ReforgeViewController::Reroll(BulletInfo& bullet, const ReforgeInfo& info,
                                                                  DataCache& store) {
    // Finds the open slots, draws for them, pays, and only then writes the effects. With
    // FixedIndexes {1, 3} the open slots are 0, 2 and 4.
    bullet.Initialize();
    std::vector<int> open;
    for (int k = 0; k < ReforgeInfo::SlotCount; ++k)
        if (std::find(info.FixedIndexes.begin(), info.FixedIndexes.end(), k) == info.FixedIndexes.end())
            open.push_back(k);
    if (open.empty()) return RerollResult::NothingToRoll;
    // Spares a draw that could not be paid for; the payment further down still has the last word.
    if (store.GetAvailableDiamond() < info.DiamondCost) return RerollResult::TooFewDiamonds;

    const std::vector<Config::BulletExEffConfig> drawn = BulletEffectRoller::Roll(info.ExistGroups);
    // One drawn effect is needed for each open slot; surplus ones are not used.
    if (drawn.size() < open.size()) {
        Engine::Log::Warning("ReforgeViewController: the draw gave " + std::to_string(drawn.size()) +
                             " effects for " + std::to_string(open.size()) + " open slots; nothing changed");
        return RerollResult::ShortDraw;
    }
    // The whole new effect list first, so that a refused payment leaves the bullet as it was.
    std::vector<int32_t> ids = bullet.EffectIds;
    std::vector<std::optional<Config::BulletExEffConfig>> effects = bullet.Effects;
    // At least five slots, more if the bullet has more ids. Both lists get this length, so one
    // index fits both: a bullet with two ids grows to five, the new places holding kUnreadableId
    // until a drawn effect lands there.
    const size_t slots = std::max<size_t>(ReforgeInfo::SlotCount, ids.size());
    ids.resize(slots, kUnreadableId);
    effects.resize(slots);
    for (size_t j = 0; j < open.size(); ++j) {
        const size_t k = static_cast<size_t>(open[j]);
        // With open slots 0, 2 and 4, the first drawn effect goes to slot 0, the second to 2 and
        // the third to 4; the locked slots keep their copied values.
        ids[k] = drawn[j].Id;
        effects[k] = drawn[j];
    }
    // This is the last step that can refuse. The amount is negative because it is a change: a cost
    // of 250 is passed as -250.
    if (!store.TryModifyDiamond(-info.DiamondCost)) return RerollResult::TooFewDiamonds;
    bullet.EffectIds = std::move(ids);
    bullet.Effects = std::move(effects);
    // Runs once both new lists are in place, so it works on the rerolled effects.
    bullet.HandleEffects();
    return RerollResult::Done;
}

void ReforgeViewController::OnBulletReforge(const ReforgeInfo& info) {
    BulletInfo* bullet = CurBullet();
    DataCache* store = Store();
    if (!bullet || !store) {
        Engine::Log::Warning("ReforgeViewController: a reroll came with no bullet shown; nothing changed");
        return;
    }
    const RerollResult result = Reroll(*bullet, info, *store);
    // Other results make no sound and save nothing. The save does not depend on the status view,
    // since the bullet and the diamonds have changed even if the player has closed it.
    if (result == RerollResult::Done) {
        PlayUiSound("reforge_confirm");
        if (ReforgeStatusView* view = StatusView()) view->UpdateEffects(*bullet);
        store->RequestSave();
    }
}

// ---- putting a reserve bullet in battle --------------------------------------------------------------------

void ReforgeViewController::PreReplaceBullet(int32_t id) {
    ReforgeView* view = View();
    if (!view) return;
    // Only a reserve bullet may wait for a slot: one already in battle would then hold two.
    if (!view->FindBox(id, false)) {
        Engine::Log::Warning("ReforgeViewController: bullet " + std::to_string(id) + " is not in reserve");
        return;
    }
    // A refused bullet returns above with the status screen still open; an accepted one starts the
    // pulsing, blocks further status screens and closes this one, so that the boxes can be tapped.
    view->PreReplace(id);
    bulletIdWaitForOnBoard = id;
    CloseStatus();
}

void ReforgeViewController::ReplaceBullet(int32_t id) {
    if (bulletIdWaitForOnBoard == -1) return;
    ReforgeView* view = View();
    DataCache* store = Store();
    // Ids become knapsack indexes, and the tapped index becomes a slot. If the waiting bullet is
    // at index 5, the tapped one at index 2 and BulletInUsing is {0, 2, 3, 1}, the slot is 1 and
    // the store is asked to put 5 there.
    const int waiting = KnapsackIndexOf(bulletIdWaitForOnBoard);
    const int tapped = KnapsackIndexOf(id);
    int slot = -1;
    if (store && tapped >= 0) {
        const auto& slots = store->PlayerInfo.BulletInUsing;
        if (auto it = std::find(slots.begin(), slots.end(), tapped); it != slots.end())
            slot = static_cast<int>(it - slots.begin());
    }
    // If either bullet cannot be found, or the tapped one holds no slot, the mode ends and nothing
    // is swapped.
    if (waiting < 0 || slot < 0 || !store) {
        if (view) view->CancelReplace();
    } else {
        // The store changes first and needs no view; the boxes follow only if the screen is still
        // there.
        store->ReplaceBulletInBattle(waiting, slot);
        auto& knapsack = store->PlayerInfo.BulletInKnapsack;
        if (view)
            view->SwapBullets(bulletIdWaitForOnBoard, IconOf(knapsack[static_cast<size_t>(waiting)]), id,
                              IconOf(knapsack[static_cast<size_t>(tapped)]));
    }
    // Cleared on both paths, so taps open the status screen again.
    bulletIdWaitForOnBoard = -1;
}

// ---- handlers ----------------------------------------------------------------------------------------------

void ReforgeViewController::RegisterHandlers() {
    using Engine::Tasks::CompletedTask;
    // The handlers finish their work before they return, so each hands back a completed task.
    WithOneShotEvent(UiEvents::ReforgeClose, [this] {
        Close();
        return CompletedTask();
    });
    WithEvent(UiEvents::ReforgeStatus, [this](const UIFrameWork::UiIntFlag& bullet) {
        EnterStatus(bullet);
        return CompletedTask();
    });
    WithEvent(UiEvents::ReforgeStatusClose, [this] {
        CloseStatus();
        return CompletedTask();
    });
    WithEvent(UiEvents::ReforgePreReplace, [this](int32_t id) {
        PreReplaceBullet(id);
        return CompletedTask();
    });
    WithEvent(UiEvents::ReforgeReplace, [this](int32_t id) {
        ReplaceBullet(id);
        return CompletedTask();
    });
    // The request is used only during this call and no reference to it is kept.
    WithEvent(UiEvents::BulletReforge, [this](const ReforgeInfo& info) {
        OnBulletReforge(info);
        return CompletedTask();
    });
}

}  // namespace Korvane
