target_sources(game_tests PRIVATE
  ui/GuidePlayTest.cpp
  ui/UIManagerTest.cpp
  ui/UIResourceCacheTest.cpp)
