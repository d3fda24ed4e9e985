target_sources(game PRIVATE
  ui/screens/battle/BattleScreenModule.cpp
  ui/screens/battle/BattleView.cpp
  ui/screens/battle/BattleViewController.cpp
  ui/screens/battle/BulletInfoPanelBehaviour.cpp
  ui/screens/battle/BulletItemBehaviour.cpp)
