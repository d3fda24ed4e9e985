target_sources(game PRIVATE
  data/ConfigRecords.cpp)
