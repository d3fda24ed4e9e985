target_sources(engine_tests PRIVATE
  audio/AudioBusTest.cpp
  audio/AudioSourceTest.cpp
  audio/GeneratedClipsTest.cpp
  audio/OpeningAudioMixerTest.cpp)
