target_sources(game PRIVATE actors/Monster.cpp)
