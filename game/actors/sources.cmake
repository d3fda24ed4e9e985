target_sources(game PRIVATE actors/Monster.cpp actors/MonsterFactory.cpp actors/MonsterManager.cpp)
