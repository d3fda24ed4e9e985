target_sources(game_tests PRIVATE actors/MonsterTest.cpp)
