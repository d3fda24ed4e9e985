target_sources(game_tests PRIVATE
  ui/screens/home/ExtraDiaPlayTest.cpp
  ui/screens/home/HomeScreenTest.cpp
  ui/screens/home/HubOverResultPlayTest.cpp)
