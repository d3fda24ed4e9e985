target_sources(engine_tests PRIVATE input/EventSystemTest.cpp)
