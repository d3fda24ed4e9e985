target_sources(engine PRIVATE
  audio/AudioClip.cpp
  audio/AudioSource.cpp
  audio/AudioSystem.cpp
  audio/NullAudioMixer.cpp
  audio/SdlAudioMixer.cpp)
