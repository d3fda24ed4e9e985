/*
 * Holds the current player through a Ref and passes the battle's requests on to it. Each
 * forwarding method does nothing, or returns nullptr, while there is no player. Two battle
 * messages also drive it: the end of the map move stops the run, and the end of the player's turn
 * drops the aim.
 */
#include "game/player/PlayerManager.h"

#include "engine/core/Log.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerFactory.h"

namespace Korvane {

void PlayerManager::CreatePlayer(PlayerInfo& info) { player = PlayerFactory::Create(info); }

Player* PlayerManager::GetCurPlayer() { return player.Get(); }

Engine::Transform* PlayerManager::GetShootPos() {
    Player* p = player.Get();
    return p ? p->GetShootPos() : nullptr;
}

void PlayerManager::CanAim(bool enable) {
    Player* p = player.Get();
    if (!p) return;
    if (enable)
        p->EnableAim();
    else
        p->DisableAim();
}

void PlayerManager::RebornPlayer() {
    if (Player* p = player.Get()) p->Reborn();
}

void PlayerManager::Start() {
    // A duplicate manager leaves before listening, so it never reacts to these messages.
    if (IsDuplicate()) return;
    listeners.Listen<MapMoveEndEvent>(this, &PlayerManager::OnMapMoveEnd);
    listeners.Listen<PlayerTurnEndEvent>(this, &PlayerManager::OnTurnEnd);
}

void PlayerManager::OnSingletonDestroy() { listeners.Clear(); }

void PlayerManager::OnMapMoveEnd(const EventMessage& msg) {
    if (!dynamic_cast<const MapMoveEndEvent*>(&msg)) return;
    if (Player* p = player.Get()) p->MoveEnd();
}

void PlayerManager::OnTurnEnd(const EventMessage& msg) {
    if (!dynamic_cast<const PlayerTurnEndEvent*>(&msg)) return;
    Engine::Log::Debug("player shoot all bullets");
    if (Player* p = player.Get()) p->AfterShoot();
}

}  // namespace Korvane
