target_sources(game_tests PRIVATE
  utility/PixelTo3DTest.cpp)
