target_sources(engine_tests PRIVATE
  audio/AudioSourceTest.cpp
  audio/GeneratedClipsTest.cpp)
