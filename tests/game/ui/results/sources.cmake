target_sources(game_tests PRIVATE
  ui/results/ResultTemplateTest.cpp)
