target_sources(engine_tests PRIVATE physics/ContactTest.cpp)
