target_sources(game PRIVATE
  events/EventMessage.cpp
  events/BattleEvents.cpp
  events/EventCallback.cpp
  events/EventHandlers.cpp
  events/EventManager.cpp
  events/ListenerSet.cpp
  events/BattleBus.cpp)
