target_sources(game PRIVATE
  flight/ColliderUtility.cpp)
