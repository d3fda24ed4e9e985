target_sources(game PRIVATE
  ui/UIResourceCache.cpp)
