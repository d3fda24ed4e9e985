target_sources(game_tests PRIVATE
  flight/BulletFlightTest.cpp
  flight/BulletSpeedRankTest.cpp
  flight/DamageCalculaterTest.cpp)
