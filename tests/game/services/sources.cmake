target_sources(game_tests PRIVATE
  services/AdManagerTest.cpp
  services/OfflineCheckTest.cpp
  services/ServerTimeTest.cpp)
# The tests run the real time server.
add_dependencies(game_tests mirelo-timeserver)
target_compile_definitions(game_tests PRIVATE MIRELO_TIMESERVER_PATH="$<TARGET_FILE:mirelo-timeserver>")
