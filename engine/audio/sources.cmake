target_sources(engine PRIVATE
  audio/AlsaMessages.cpp
  audio/AudioClip.cpp
  audio/AudioSource.cpp
  audio/AudioSystem.cpp
  audio/NullAudioMixer.cpp
  audio/OpeningAudioMixer.cpp
  audio/SdlAudioMixer.cpp)
