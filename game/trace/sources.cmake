target_sources(game PRIVATE trace/TraceWriter.cpp)
