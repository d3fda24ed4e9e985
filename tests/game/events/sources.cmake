target_sources(game_tests PRIVATE
  events/EventManagerTest.cpp
  events/BattleEventsTest.cpp
  events/ListenerSetTest.cpp
  events/BattleBusTest.cpp)
