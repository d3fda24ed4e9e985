target_sources(game PRIVATE
  ui/UIManager.cpp
  ui/UIManagerModule.cpp
  ui/UIResourceCache.cpp
  ui/screens/guide/GuideView.cpp
  ui/screens/guide/GuideViewController.cpp)
