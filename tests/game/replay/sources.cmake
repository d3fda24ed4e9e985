target_sources(game_tests PRIVATE
  replay/ReplayRecordTest.cpp)
