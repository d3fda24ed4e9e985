#include "game/ui/widgets/ScrollSummoner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/GameLogicController.h"
#include "game/data/DataCache.h"
#include "game/interface/ComponentProvider.h"
#include "game/player/Player.h"
#include "game/ui/ToastManager.h"
#include "game/bullets/BulletInfo.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/widgets/ScrollCircle.h"

namespace Korvane::UI {

namespace {
// A reload skill can leave a bullet in hand after the shot, outside the player's turn: only the turn fires it.
bool PlayersTurn() { return GameLogicController::CurMode() == 1; }

void PreviewCp(bool on) {
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    if (bullets) bullets->PreviewCp(on);
    // The battle screen's CP row shows what the held shot would gain and spend, and goes back when it ends.
    if (!on) {
        UiEvents::CpNormal.Raise();
    } else if (BulletInfo* info = bullets ? bullets->GetCurBulletInfo() : nullptr) {
        const auto [gained, lost] = info->PreviewCp();
        UiEvents::CpPreview.Raise(UIFrameWork::UiIntPair{gained, lost});
    }
}
}  // namespace

void ScrollSummoner::ShowToast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->AppendToast(text);
}

void ScrollSummoner::Awake() {
    // The pad usually sits inside the area; otherwise the scene's one pad, hidden as it may be.
    ScrollCircle* pad = GetGameObject()->GetComponentInChildren<ScrollCircle>(true);
    if (!pad) pad = Engine::World::Current().FindObjectOfType<ScrollCircle>(true);
    if (!pad) {
        Engine::Log::Warning("ScrollSummoner: no aiming pad in the scene");
        return;
    }
    scroll = pad;
    pad->GetGameObject()->SetActive(false);
    const Engine::Ref<ScrollSummoner> self(this);
    holdListener = pad->OnDragHold().AddListener([self](Engine::Vector2 d) {
        if (ScrollSummoner* s = self.Get()) s->HoldAim(d);
    });
    releaseListener = pad->OnDragRelease().AddListener([self](Engine::Vector2 d) {
        if (ScrollSummoner* s = self.Get()) s->ReleaseAim(d);
    });
}

void ScrollSummoner::OnDestroy() {
    if (ScrollCircle* pad = scroll.Get()) {
        pad->OnDragHold().RemoveListener(holdListener);
        pad->OnDragRelease().RemoveListener(releaseListener);
    }
}

void ScrollSummoner::OnPointerDown(Engine::PointerEventData& eventData) {
    // A refused press clears the flag too: left set, the next press's drag would aim and post with nothing in hand.
    startDrag = false;
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    if (!bullets || !bullets->CheckBulletInHand()) {
        ShowToast(UiText::Get("toast.fireWithoutBullet"));
        return;
    }
    ScrollCircle* pad = scroll.Get();
    if (!pad || !PlayersTurn()) return;
    pad->ShowAt(eventData.position);
    startDrag = true;
}

void ScrollSummoner::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!startDrag) return;
    if (ScrollCircle* pad = scroll.Get()) pad->OnBeginDrag(eventData);
    PreviewCp(true);
    UiEvents::BattleStartAim.Raise();
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayAvatarSound("aim");
}

void ScrollSummoner::OnDrag(Engine::PointerEventData& eventData) {
    if (!startDrag) return;
    if (ScrollCircle* pad = scroll.Get()) pad->OnDrag(eventData);
}

void ScrollSummoner::OnPointerUp(Engine::PointerEventData& eventData) {
    if (!startDrag) return;
    if (ScrollCircle* pad = scroll.Get()) pad->GetGameObject()->SetActive(false);
    PreviewCp(false);
    UiEvents::BattleEndAim.Raise();
    // A tap has no drag end to clear the flag; a drag's end (which comes after this) still needs it.
    if (!eventData.dragging) startDrag = false;
}

void ScrollSummoner::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!startDrag) return;
    if (ScrollCircle* pad = scroll.Get()) pad->OnEndDrag(eventData);
    PreviewCp(false);
    startDrag = false;
}

bool ScrollSummoner::Aims(Engine::Vector2 direction) const {
    const ScrollCircle* pad = scroll.Get();
    return direction.Magnitude() >= deathZone && (!pad || pad->KnobReach() >= deathZone);
}

void ScrollSummoner::HoldAim(Engine::Vector2 direction) {
    if (!Aims(direction)) return;
    if (IBulletCenter* bullets = ComponentProvider::BulletCenter()) bullets->Aim(direction);
}

void ScrollSummoner::ReleaseAim(Engine::Vector2 direction) {
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    if (!Aims(direction) || !PlayersTurn() || !bullets || !bullets->CheckBulletInHand()) {
        CancelAim();
        return;
    }
    PreviewCp(false);
    bullets->Shoot(direction);
    UiEvents::BattleAfterShoot.Raise();
}

void ScrollSummoner::CancelAim() {
    if (IPlayerCenter* players = ComponentProvider::PlayerCenter())
        if (Player* p = players->GetCurPlayer()) p->CancelAim();
}

}  // namespace Korvane::UI
