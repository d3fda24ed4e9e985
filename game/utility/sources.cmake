target_sources(game PRIVATE
  utility/ColliderUtility.cpp
  utility/PixelTo3D.cpp)
