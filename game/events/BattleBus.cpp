/*
 * Passes a message to the event bus's queue; true means queued, not yet delivered.
 */
#include "game/events/BattleBus.h"

#include "game/events/EventManager.h"

namespace Korvane {

bool PostBattleMessage(EventMessagePtr msg) {
    if (!msg) return false;
    EventManager* bus = EventManager::Instance();
    if (!bus) return false;
    bus->QueueMessage(std::move(msg));
    return true;
}

}  // namespace Korvane
