target_sources(game_tests PRIVATE
  sound/SoundManagerTest.cpp
  sound/SoundNamesTest.cpp)
