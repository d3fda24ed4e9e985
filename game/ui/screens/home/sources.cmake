target_sources(game PRIVATE
  ui/screens/home/ExtraDiaView.cpp
  ui/screens/home/HomeModule.cpp
  ui/screens/home/HomeView.cpp
  ui/screens/home/HomeViewController.cpp)
