target_sources(game PRIVATE
  autoplay/AimSolver.cpp
  autoplay/AutoplayBot.cpp
  autoplay/AutoplayModule.cpp
  autoplay/BulletPickerBehaviour.cpp
  autoplay/ScreenStandInBehaviour.cpp)
