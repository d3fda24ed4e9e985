target_sources(game PRIVATE
  ui/screens/title/PreView.cpp)
