/*
 * Ties each payout to one video through a serial number. TryGetReward stores the request under a
 * fresh serial and gives that serial to the client, which brings it back to OnRewardEnd with the
 * outcome. OnRewardEnd takes the request out before it runs a completion, so the completion can
 * ask for another video at once.
 */
#include "game/services/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/DataCache.h"
#include "game/interface/ComponentProvider.h"
#include "game/services/RewardedAdClient.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UiText.h"

namespace Korvane::Services {

RewardedAdClient* AdManager::Client() const { return GetGameObject()->GetComponent<RewardedAdClient>(); }

void AdManager::Initialize() {
    // A second call changes nothing, so TryGetReward can call this every time without adding
    // another client.
    if (Client()) return;
    RewardedAdClient* client = GetGameObject()->AddComponent<RewardedAdClient>();
    client->OnRewardEnd = [this](uint64_t serial, bool success) { OnRewardEnd(serial, success); };
}

void AdManager::TryGetReward(int coin, int diamond, Completion granted, Completion notGranted,
                             const Engine::Object* asker) {
    Initialize();
    if (pending) {
        Engine::Log::Info("AdManager: a new video request replaces the one waiting");
        // Moved out and cleared first, so IsPending is already false when the old asker hears of
        // it.
        Completion replaced = std::move(pending->notGranted);
        pending.reset();
        if (replaced) replaced();
    }
    Request request;
    request.serial = nextSerial++;
    request.coin = coin;
    request.diamond = diamond;
    request.granted = std::move(granted);
    request.notGranted = std::move(notGranted);
    if (asker) {
        // A handle, not the pointer, because the asker may be destroyed while the video plays.
        // hasAsker tells a request made without an asker from one whose asker is gone.
        request.asker = asker->GetHandle();
        request.hasAsker = true;
    }
    const uint64_t serial = request.serial;
    // Stored before the client starts, so an outcome reported straight away finds its request.
    pending = std::move(request);
    Client()->GetAndPlayPortraitReward(serial).Forget();
}

void AdManager::OnRewardEnd(uint64_t serial, bool success) {
    // If request 4 was replaced by 5, an outcome for 4 stops here and 5 keeps waiting.
    if (!pending || pending->serial != serial) return;  // late, repeated or replaced: nobody asked for it
    Request request = std::move(*pending);
    pending.reset();
    if (request.hasAsker) {
        const Engine::Object* asker = Engine::HandleTable::Resolve(request.asker);
        if (!asker || asker->IsDoomed()) {
            Engine::Log::Info("AdManager: the screen that asked for the video is gone; nothing is paid");
            return;
        }
    }
    if (!success) {
        Engine::Log::Info("AdManager: the video was not rewarded");
        if (request.notGranted) request.notGranted();
        return;
    }
    // Paid before granted runs, so a screen that refreshes itself there shows the new amounts.
    if (DataCache* cache = DataCache::Instance()) cache->GetOfflineReward(request.coin, request.diamond);
    if (ToastManager* toasts = ToastManager::Instance()) {
        toasts->AppendToast(UiText::Format("toast.coin", {std::to_string(request.coin)}));
        toasts->AppendToast(UiText::Format("toast.diamond", {std::to_string(request.diamond)}));
    }
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("offline_collect");
    if (request.granted) request.granted();
}

}  // namespace Korvane::Services
