target_sources(game_tests PRIVATE trace/TraceWriterTest.cpp)
