target_sources(game PRIVATE
  ui/screens/reforge/BulletEffectBehaviour.cpp
  ui/screens/reforge/BulletReforgeBehaviour.cpp
  ui/screens/reforge/ReforgeModule.cpp
  ui/screens/reforge/ReforgeStatusView.cpp
  ui/screens/reforge/ReforgeView.cpp
  ui/screens/reforge/ReforgeViewController.cpp)
