target_sources(game_tests PRIVATE
  flight/BulletSpeedRankTest.cpp
  flight/ColliderUtilityTest.cpp)
