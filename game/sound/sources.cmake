target_sources(game PRIVATE
  sound/AvatarSoundPlayer.cpp
  sound/BattleSoundPlayer.cpp
  sound/SoundContainer.cpp
  sound/SoundManager.cpp
  sound/SoundModule.cpp
  sound/SoundPlayerBase.cpp
  sound/StageSoundPlayer.cpp)
