target_sources(engine_tests PRIVATE
  store/SimulatedStoreTest.cpp)
