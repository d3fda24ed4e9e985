target_sources(game_tests PRIVATE
  gate/LoginDebugPanelTest.cpp)
