/*
 * Runs one offer of the offline reward from preview to payout. Show works out the amounts, opens
 * the view and waits on a semaphore that Close releases; presses arrive as events and lead to
 * GetOfflineReward or Close. The single path pays from here and closes at once, while the video
 * path leaves the payment to the ad manager and closes in RewardSuccess. The shared gate and the
 * closed flag keep one showing from being settled twice.
 */
#include "game/ui/screens/offline/OfflineViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/DataCache.h"
#include "game/interface/ComponentProvider.h"
#include "game/services/AdManager.h"
#include "game/services/OfflineCheck.h"
#include "game/services/OnlineTimeKeeper.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/screens/offline/OfflineView.h"

namespace Korvane {

namespace {
void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}

// The reward is taken (or renewed after a video): the away time restarts now and leaving renews it again.
void Collected() {
    Services::OfflineCheck::ResetOfflineHours();
    if (Services::OnlineTimeKeeper* keeper = Services::OnlineTimeKeeper::Instance()) keeper->Hold(false);
}
}  // namespace

// A view already marked for destruction counts as gone, so callers need only check for null.
OfflineView* OfflineViewController::View() const {
    OfflineView* v = view.Get();
    return v && !v->IsDoomed() && !v->GetGameObject()->IsDoomed() ? v : nullptr;
}

Engine::Task<> OfflineViewController::Show(float hours) {
    // The count starts at 0, so the wait at the end of Show suspends until Close releases it.
    semaphore = std::make_unique<Engine::AsyncSemaphore>(0, 1);
    offlineHour = hours;
    closed = false;
    if (DataCache* cache = DataCache::Instance()) std::tie(coin, diamond) = cache->PreviewOfflineReward(hours);
    const UIFrameWork::UIType* type = nullptr;
    OfflineView* made = CreateView<OfflineView>(type);
    if (!made) {
        Engine::Log::Warning("OfflineViewController: the offline view could not be made");
        co_return;
    }
    view = made;
    made->SetContent(hours, static_cast<float>(coin), static_cast<float>(diamond));
    // Opened last, so a press acts only once the amounts are kept and on screen.
    OpenOneShot(Gate);
    co_await semaphore->WaitAsync();
}

void OfflineViewController::GetOfflineReward(int multiple) {
    if (closed) return;
    // With 120 coins and 3 diamonds on offer, multiple 2 asks the ad manager for 240 and 6, while
    // 1 skips this branch and pays the previewed 120 and 3 directly.
    if (multiple > 1) {
        Services::AdManager* ads = Services::AdManager::Instance();
        if (!ads) {
            // The press has already shut the gate, so without this no button would act again.
            OpenOneShot(Gate);
            return;
        }
        if (OfflineView* v = View()) v->SetVideoPending(true);
        ads->TryGetReward(
            multiple * coin, multiple * diamond, [this] { RewardSuccess(); },
            [this] {
                // Not granted: nothing paid, and the screen takes a choice again.
                if (OfflineView* v = View()) v->SetVideoPending(false);
                OpenOneShot(Gate);
            },
            this);
        return;
    }
    if (DataCache* cache = DataCache::Instance()) cache->GetOfflineReward(coin, diamond);
    if (ToastManager* toasts = ToastManager::Instance()) {
        toasts->AppendToast(UiText::Format("toast.coin", {std::to_string(coin)}));
        toasts->AppendToast(UiText::Format("toast.diamond", {std::to_string(diamond)}));
    }
    PlayUiSound("offline_collect");
    Collected();
    Close();
}

void OfflineViewController::RewardSuccess() {
    if (closed) return;
    Collected();
    Close();
}

void OfflineViewController::Close() {
    if (closed) return;
    // Set before the release, so a second Close or a late RewardSuccess returns early and the
    // semaphore, whose maximum is 1, is released once per showing.
    closed = true;
    CloseOneShot(Gate);
    PlayUiSound("close");
    if (semaphore) semaphore->Release();
}

void OfflineViewController::RegisterHandlers() {
    WithOneShotEvent(
        UiEvents::OfflineReward,
        [this](int32_t multiple) -> Engine::Task<> {
            GetOfflineReward(multiple);
            return Engine::Tasks::CompletedTask();
        },
        Gate);
    WithOneShotEvent(
        UiEvents::OfflineClose,
        [this]() -> Engine::Task<> {
            Close();
            return Engine::Tasks::CompletedTask();
        },
        Gate);
}

}  // namespace Korvane
