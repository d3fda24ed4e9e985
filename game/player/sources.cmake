target_sources(game PRIVATE
  player/Player.cpp
  player/PlayerFactory.cpp
  player/PlayerManager.cpp
  player/PlayerModule.cpp)
