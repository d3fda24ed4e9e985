target_sources(game PRIVATE
  ui/screens/levelup/BulletLevelupBehaviour.cpp
  ui/screens/levelup/LevelupFormat.cpp
  ui/screens/levelup/LevelupModule.cpp
  ui/screens/levelup/LevelupView.cpp
  ui/screens/levelup/LevelupViewController.cpp)
