target_sources(game_tests PRIVATE
  battle/GameLogicControllerTest.cpp
  battle/ShotHandOverPlayTest.cpp)
