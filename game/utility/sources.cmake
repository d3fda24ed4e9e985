target_sources(game PRIVATE
  utility/PixelTo3D.cpp)
