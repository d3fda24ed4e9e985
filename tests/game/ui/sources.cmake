target_sources(game_tests PRIVATE
  ui/UIResourceCacheTest.cpp)
