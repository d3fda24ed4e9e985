target_sources(game_tests PRIVATE
  battle/BattleUiTest.cpp
  battle/GameLogicControllerTest.cpp)
