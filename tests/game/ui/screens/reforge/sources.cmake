target_sources(game_tests PRIVATE
  ui/screens/reforge/ReforgeScreenTest.cpp)
