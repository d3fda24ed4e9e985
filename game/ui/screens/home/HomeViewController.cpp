#include "game/ui/screens/home/HomeViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/DataCache.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/levelup/LevelupViewController.h"
#include "game/ui/screens/pause/PauseViewController.h"
#include "game/ui/screens/reforge/ReforgeViewController.h"
#include "game/ui/screens/settings/SettingsViewController.h"
#include "game/ui/screens/title/PreView.h"

namespace Korvane {

namespace {

DataCache* Store() { return DataCache::HasInstance() ? DataCache::Instance() : nullptr; }

// A view that is closing (doomed) counts as gone.
template <class T>
T* Live(const Engine::Ref<T>& ref) {
    T* view = ref.Get();
    if (!view || view->IsDoomed() || view->GetGameObject()->IsDoomed()) return nullptr;
    return view;
}

Engine::Task<> Done() { return Engine::Tasks::CompletedTask(); }

}  // namespace

PreView* HomeViewController::Title() const { return Live(preView); }
HomeView* HomeViewController::View() const { return Live(homeView); }

Engine::Task<> HomeViewController::Show() {
    if (!semaphore) {
        semaphore = std::make_unique<Engine::AsyncSemaphore>(0, 1);
        EnterPreview();
    }
    co_await semaphore->WaitAsync();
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
    WithEvent(UiEvents::RewardEnter, [] {
        Engine::Log::Info("HomeViewController: the extra diamonds screen is not in the game yet");
        return Done();
    });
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
    if (DataCache* data = Store()) coinsAtStart = data->PlayerInfo.Coin;
    if (semaphore) semaphore->Release();
}

void HomeViewController::OnBattleGap() {
    HomeView* view = View();
    if (!view) return;
    view->ShowImproveHub(true);
    if (DataCache* data = Store(); data && data->PlayerInfo.Coin > coinsAtStart) view->CoinRain();
}

void HomeViewController::OnBattleResume() {
    if (HomeView* view = View()) view->ShowImproveHub(false);
    if (DataCache* data = Store()) coinsAtStart = data->PlayerInfo.Coin;
}

void HomeViewController::OnBackToHome() {
    if (HomeView* view = View()) view->Back();
    if (DataCache* data = Store()) coinsAtStart = data->PlayerInfo.Coin;
}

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
