target_sources(game_tests PRIVATE
  ui/screens/offline/OfflinePlayTest.cpp)
