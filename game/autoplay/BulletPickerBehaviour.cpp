/*
 * Puts a bullet in the player's hand when a turn becomes available, unless the bot plays or one is
 * there already. It tries the bullets in battle in order and falls back to a manual reload.
 */
#include "game/autoplay/BulletPickerBehaviour.h"

#include "engine/core/World.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/interface/ComponentProvider.h"
#include "game/battle/GameLogicController.h"
#include "game/bullets/BulletInfo.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/player/Player.h"

namespace Korvane {

void BulletPickerBehaviour::Start() {
    listeners.Listen<PlayerTurnAvailableEvent>(this, &BulletPickerBehaviour::OnTurnAvailable);
}

namespace {
// The bot plays alone when there is one.
bool BotPlays() { return AutoplayBot::Playing(); }
}  // namespace

void BulletPickerBehaviour::OnTurnAvailable(const EventMessage&) {
    if (BotPlays()) return;
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    if (!bullets || bullets->CheckBulletInHand()) return;
    for (BulletInfo* info : bullets->GetBulletsInBattle()) {
        if (!info) continue;
        // Selection may leave the hand empty, so the check after it decides whether to try the
        // next bullet.
        bullets->SelectBullet(info->Config.Id);
        if (bullets->CheckBulletInHand()) return;
    }
    bullets->ReloadBulletManually();
}

}  // namespace Korvane
