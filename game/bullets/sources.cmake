target_sources(game PRIVATE
  bullets/BulletInfo.cpp)
