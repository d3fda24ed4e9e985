/*
 * Lets a person play by dragging: a bullet is readied when the turn becomes available, the drag
 * aims it and the release shoots it. OnBeginDrag decides through the aiming flag whether the later
 * drag events count, and OnEndDrag checks the turn and the hand again before shooting.
 */
#include "game/autoplay/DragAimBehaviour.h"

#include "engine/core/World.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/interface/ComponentProvider.h"
#include "game/battle/GameLogicController.h"
#include "game/bullets/BulletInfo.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/player/Player.h"

namespace Korvane {

Engine::Vector2 DragAimBehaviour::DragVector(Engine::Vector2 press, Engine::Vector2 now) const {
    const Engine::Vector2 d = now - press;
    // With DeadZone 20, a drag of (3, 4) has length 5 and gives zero, while (12, 16) has length
    // exactly 20 and gives (0.6, 0.8).
    return d.Magnitude() < DeadZone ? Engine::Vector2{} : d.Normalized();
}

void DragAimBehaviour::Start() {
    listeners.Listen<PlayerTurnAvailableEvent>(this, &DragAimBehaviour::OnTurnAvailable);
}

namespace {
// The bot plays alone when there is one.
bool BotPlays() { return AutoplayBot::Playing(); }
// A bullet may be in hand outside the player's turn (a reload skill puts one there after a hit): only the
// player's turn fires it.
bool PlayersTurn() { return GameLogicController::CurMode() == 1; }
}  // namespace

void DragAimBehaviour::OnTurnAvailable(const EventMessage&) {
    if (BotPlays()) return;
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    if (!bullets || bullets->CheckBulletInHand()) return;
    for (BulletInfo* info : bullets->GetBulletsInBattle()) {
        if (!info) continue;
        bullets->SelectBullet(info->Config.Id);
        if (bullets->CheckBulletInHand()) return;
    }
    // Reached only when no bullet in battle ended up in the hand, which includes an empty list.
    bullets->ReloadBulletManually();
}

void DragAimBehaviour::OnBeginDrag(Engine::PointerEventData&) {
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    // Decided once per drag: a drag begun outside the player's turn stays ignored even if the turn
    // starts before the release.
    aiming = !BotPlays() && PlayersTurn() && bullets && bullets->CheckBulletInHand();
}

void DragAimBehaviour::OnDrag(Engine::PointerEventData& eventData) {
    if (!aiming) return;
    const Engine::Vector2 dir = DragVector(eventData.pressPosition, eventData.position);
    // Back inside the dead zone no new aim is sent, so the last direction stands until the drag
    // ends.
    if (dir.SqrMagnitude() > 0)
        ComponentProvider::BulletCenter()->Aim(dir);
}

void DragAimBehaviour::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!aiming) return;
    aiming = false;
    const Engine::Vector2 dir = DragVector(eventData.pressPosition, eventData.position);
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    // The turn may have ended or the bullet gone since the drag began; then, as with a drag that
    // is too short, the aim is cancelled.
    if (dir.SqrMagnitude() > 0 && PlayersTurn() && bullets && bullets->CheckBulletInHand()) {
        bullets->Shoot(dir);
    } else if (IPlayerCenter* players = ComponentProvider::PlayerCenter()) {
        if (Player* p = players->GetCurPlayer()) p->CancelAim();
    }
}

}  // namespace Korvane
