/*
 * Drives the game from the title screen to the home overlay and keeps that overlay in step with
 * the battle. RegisterHandlers ties UI events to the private methods, so once Show has put up the
 * title, the work here is started by events. EnterHome is the turning point: it swaps the title
 * for the battle and the overlay, then releases the semaphore Show waits on. The chest has its own
 * path: EnterExtraDia opens it and its gate, GetExtraDia asks for the video, and CloseExtraDia
 * ends the visit.
 */
#include "game/ui/screens/home/HomeViewController.h"

#include <optional>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/DataCache.h"
#include "game/interface/ComponentProvider.h"
#include "game/services/AdManager.h"
#include "game/services/OfflineCheck.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/screens/home/ExtraDiaView.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/levelup/LevelupViewController.h"
#include "game/ui/screens/pause/PauseViewController.h"
#include "game/ui/screens/reforge/ReforgeViewController.h"
#include "game/ui/screens/settings/SettingsViewController.h"
#include "game/ui/screens/title/PreView.h"

namespace Korvane {

namespace {

// Gives nullptr while no progress store exists, so callers test the result and skip their step.
DataCache* Store() { return DataCache::HasInstance() ? DataCache::Instance() : nullptr; }

// A view that is closing (doomed) counts as gone.
template <class T>
T* Live(const Engine::Ref<T>& ref) {
    T* view = ref.Get();
    if (!view || view->IsDoomed() || view->GetGameObject()->IsDoomed()) return nullptr;
    return view;
}

Engine::Task<> Done() { return Engine::Tasks::CompletedTask(); }

void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}

}  // namespace

PreView* HomeViewController::Title() const { return Live(preView); }
HomeView* HomeViewController::View() const { return Live(homeView); }
ExtraDiaView* HomeViewController::ChestView() const { return Live(extraDiaView); }

Engine::Task<> HomeViewController::Show() {
    if (!semaphore) {
        // Starts with no permit and holds at most one: Show waits until EnterHome releases it.
        semaphore = std::make_unique<Engine::AsyncSemaphore>(0, 1);
        EnterPreview();
    }
    co_await semaphore->WaitAsync();
    // Puts the permit back for the next waiter; if it were kept, a second Show would wait for
    // good.
    semaphore->Release();
}

void HomeViewController::RegisterHandlers() {
    WithEvent(UiEvents::HomeEnter, [this] {
        EnterHome();
        return Done();
    });
    WithEvent(UiEvents::PrincipleConfirm, [this] {
        EnterPreview();
        return Done();
    });
    for (const auto* key : {&UiEvents::StageClearEnter, &UiEvents::StageFailEnter})
        WithEvent(*key, [this] {
            OnBattleGap();
            return Done();
        });
    for (const auto* key : {&UiEvents::StageClearContinue, &UiEvents::StageFailContinue})
        WithEvent(*key, [this] {
            OnBattleResume();
            return Done();
        });
    for (const auto* key : {&UiEvents::StageClearBack, &UiEvents::StageFailBack})
        WithEvent(*key, [this] {
            OnBackToHome();
            return Done();
        });
    // The level-up and reforge screens run in their own controllers, made for the visit and ended when they close.
    WithEvent(UiEvents::LevelupEnter, [] { return LevelupViewController::Enter(); });
    WithEvent(UiEvents::ReforgeEnter, [] { return ReforgeViewController::Enter(); });
    // So do the settings panel (the gear, or the pause menu) and the pause menu (Esc with nothing to close).
    WithEvent(UiEvents::SettingsEnter, [] { return SettingsViewController::Enter(); });
    WithEvent(UiEvents::PauseEnter, [] { return PauseViewController::Enter(); });
    WithEvent(UiEvents::RewardEnter, [this] { return EnterExtraDia(); });
    // Get and close share one gate: whichever comes first shuts out both until OpenOneShot, so a
    // close pressed during a pending video does nothing.
    WithOneShotEvent(
        UiEvents::RewardGet,
        [this] {
            GetExtraDia();
            return Done();
        },
        ChestGate);
    WithOneShotEvent(
        UiEvents::RewardClose,
        [this] {
            CloseExtraDia();
            return Done();
        },
        ChestGate);
    WithEvent(UiEvents::CoinModify, [this] {
        RefreshCoins();
        return Done();
    });
    WithEvent(UiEvents::DiamondModify, [this] {
        RefreshDiamonds();
        return Done();
    });
}

void HomeViewController::EnterPreview() {
    // The title belongs before the home only, and one at a time.
    if (Title() || View()) return;
    const UIFrameWork::UIType* type = nullptr;
    preView = CreateView<PreView>(type);
    if (!Title()) Engine::Log::Error("HomeViewController: the title screen could not be made");
}

void HomeViewController::EnterHome() {
    if (PreView* title = Title()) CloseView(title);
    preView.Reset();
    // A second "home.enter" (a double tap on the title's start) must not stack a second battle and overlay.
    if (View()) return;
    // The battle screen first, so the overlay is made above it; its run lasts the whole game.
    if (UIManager* ui = UIManager::Instance()) ui->ShowBattle().Forget();
    const UIFrameWork::UIType* type = nullptr;
    homeView = CreateView<HomeView>(type);
    if (View()) {
        RefreshCoins();
        RefreshDiamonds();
    } else {
        Engine::Log::Error("HomeViewController: the home overlay could not be made");
    }
    // First baseline for the coin rain, so coins owned before the first battle do not count as
    // won.
    if (DataCache* data = Store()) coinsAtStart = data->PlayerInfo.Coin;
    // Reached even when the overlay failed, so Show is not left waiting; there is no semaphore if
    // Show never ran.
    if (semaphore) semaphore->Release();
}

void HomeViewController::OnBattleGap() {
    HomeView* view = View();
    if (!view) return;
    view->ShowImproveHub(true);
    // Needs strictly more coins than the baseline: 120 at the start and 150 now rains, 120 or 90
    // now does not.
    if (DataCache* data = Store(); data && data->PlayerInfo.Coin > coinsAtStart) view->CoinRain();
}

void HomeViewController::OnBattleResume() {
    if (HomeView* view = View()) view->ShowImproveHub(false);
    // Taken again after the hub, where coins may have been spent: 150 falling to 50 there makes 50
    // the new baseline, so a result of 80 still rains.
    if (DataCache* data = Store()) coinsAtStart = data->PlayerInfo.Coin;
}

void HomeViewController::OnBackToHome() {
    if (HomeView* view = View()) view->Back();
    if (DataCache* data = Store()) coinsAtStart = data->PlayerInfo.Coin;
}

// ---- the extra diamonds chest -------------------------------------------------------------------------------

Engine::Task<> HomeViewController::EnterExtraDia() {
    if (ChestView() || chestOpening) co_return;
    chestOpening = true;
    // The allowance is counted by the time service's date: without it a new day cannot be told from today.
    const std::optional<Services::OfflineCheck::DailyAward> award = co_await Services::OfflineCheck::TryGetDailyAward();
    // Cleared before the result is looked at, so a refusal leaves the chest free to be asked for
    // again.
    chestOpening = false;
    if (!award) {
        Engine::Log::Info("HomeViewController: no server date, so the extra diamonds chest is refused");
        if (ToastManager* toasts = ToastManager::Instance()) toasts->AppendToast(UiText::Get("toast.chestOffline"));
        co_return;
    }
    // Tested again because the wait gave other code time to run.
    if (ChestView()) co_return;
    // Kept in members so the request in GetExtraDia uses the same amounts the view shows; without
    // a store they keep their earlier values.
    if (DataCache* data = Store()) std::tie(coinInChest, diamondInChest) = data->PreviewOfflineReward(4);
    const UIFrameWork::UIType* type = nullptr;
    extraDiaView = CreateView<ExtraDiaView>(type);
    ExtraDiaView* view = ChestView();
    if (!view) {
        Engine::Log::Warning("HomeViewController: the extra diamonds view could not be made");
        co_return;
    }
    chestLeft = award->left;
    view->SetContent(coinInChest, diamondInChest, award->left, award->total);
    // Comes last, once the view exists and is filled; the earlier returns leave the gate as it
    // was.
    OpenOneShot(ChestGate);
}

void HomeViewController::GetExtraDia() {
    ExtraDiaView* view = ChestView();
    Services::AdManager* ads = Services::AdManager::Instance();
    if (!view) return;
    if (chestLeft <= 0 || !ads) {
        // The event has already used up the gate, so it is opened again here; otherwise the chest
        // could not even be closed.
        OpenOneShot(ChestGate);
        return;
    }
    // Undone by the refusal callback; on success the whole view closes instead.
    view->SetVideoPending(true);
    // The chest's own request: the video pays it only while this chest is open, and answers only here.
    const Engine::Ref<HomeViewController> self(this);
    // Both callbacks hold a Ref and not a bare pointer, as the controller may be gone when the
    // video answers.
    ads->TryGetReward(
        coinInChest, diamondInChest,
        [self] {
            if (HomeViewController* c = self.Get()) c->RewardSuccess();
        },
        [self] {
            HomeViewController* c = self.Get();
            if (!c) return;
            if (ExtraDiaView* v = c->ChestView()) v->SetVideoPending(false);
            c->OpenOneShot(ChestGate);
        },
        view);
}

// Pays nothing itself: the amounts went to TryGetReward. Counting comes first because
// CloseExtraDia returns early when the view is gone, and a granted video must count either way.
void HomeViewController::RewardSuccess() {
    Services::OfflineCheck::AlreadyGetDailyAward();
    CloseExtraDia();
}

void HomeViewController::CloseExtraDia() {
    ExtraDiaView* view = ChestView();
    if (!view) return;
    CloseOneShot(ChestGate);
    PlayUiSound("close");
    CloseView(view);
    extraDiaView.Reset();
}

// Does nothing unless both overlay and store exist; EnterHome calls it to fill the tab, and
// "coin.modify" calls it after that.
void HomeViewController::RefreshCoins() {
    HomeView* view = View();
    DataCache* data = Store();
    if (view && data) view->SetCoinText(data->GetCoinStr());
}

void HomeViewController::RefreshDiamonds() {
    HomeView* view = View();
    DataCache* data = Store();
    if (view && data) view->SetDiamondText(data->GetDiamondStr());
}

}  // namespace Korvane
