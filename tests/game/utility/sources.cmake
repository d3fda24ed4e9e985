target_sources(game_tests PRIVATE
  utility/ColliderUtilityTest.cpp
  utility/PixelTo3DTest.cpp)
