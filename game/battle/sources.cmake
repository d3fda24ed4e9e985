target_sources(game PRIVATE
  battle/BattleModule.cpp
  battle/GameLogicController.cpp)
