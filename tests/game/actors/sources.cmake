target_sources(game_tests PRIVATE actors/MonsterTest.cpp actors/MonsterFactoryTest.cpp actors/MonsterManagerTest.cpp)
