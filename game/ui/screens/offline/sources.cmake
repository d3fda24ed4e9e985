target_sources(game PRIVATE
  ui/screens/offline/OfflineModule.cpp
  ui/screens/offline/OfflineView.cpp
  ui/screens/offline/OfflineViewController.cpp)
