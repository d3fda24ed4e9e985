target_sources(game PRIVATE
  battle/BattleModule.cpp
  battle/BattleUi.cpp
  battle/ComponentProvider.cpp
  battle/GameLogicController.cpp)
