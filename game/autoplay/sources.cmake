target_sources(game PRIVATE
  autoplay/AimSolver.cpp
  autoplay/AutoplayBot.cpp
  autoplay/AutoplayModule.cpp)
