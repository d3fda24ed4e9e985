target_sources(game PRIVATE
  battle/ComponentProvider.cpp)
