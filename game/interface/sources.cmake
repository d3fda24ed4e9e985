target_sources(game PRIVATE
  interface/BattleUi.cpp
  interface/ComponentProvider.cpp)
