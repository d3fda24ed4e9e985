target_sources(game_tests PRIVATE player/PlayerTest.cpp)
