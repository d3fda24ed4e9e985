#pragma once
/// PostBattleMessage: the one way game code posts a battle message. It queues the message on the bus
/// (EventManager) for delivery in a later frame, and does nothing once the bus is gone (at shutdown), so a
/// poster needs no check of its own. Any thread, as the bus's queue is.
///
///   PostBattleMessage<MonsterTurnStartEvent>();
///   PostBattleMessage<BulletHitEvent>(vital, critical);
///   auto end = std::make_shared<PlayerTurnEndEvent>();
///   end->Shoot = true;
///   PostBattleMessage(end);
#include <memory>
#include <utility>

#include "game/events/EventMessage.h"

namespace Korvane {

/// Queues msg on the battle bus. False when there is no bus (or msg is null); the message is then dropped.
bool PostBattleMessage(EventMessagePtr msg);

/// Makes a T from args and queues it.
template <class T, class... Args>
bool PostBattleMessage(Args&&... args) {
    return PostBattleMessage(std::make_shared<T>(std::forward<Args>(args)...));
}

}  // namespace Korvane
