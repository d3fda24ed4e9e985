target_sources(engine_tests PRIVATE core/SmokeTest.cpp)
