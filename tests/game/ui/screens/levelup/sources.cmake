target_sources(game_tests PRIVATE
  ui/screens/levelup/LevelupScreenTest.cpp)
