target_sources(game_tests PRIVATE
  ui/screens/battle/BattleScreenShotTest.cpp
  ui/screens/battle/BattleScreenTest.cpp)
