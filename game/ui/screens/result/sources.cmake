target_sources(game PRIVATE
  ui/screens/result/ResultViews.cpp)
