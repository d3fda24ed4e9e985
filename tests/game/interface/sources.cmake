target_sources(game_tests PRIVATE
  interface/BattleUiTest.cpp
  interface/ComponentProviderTest.cpp)
