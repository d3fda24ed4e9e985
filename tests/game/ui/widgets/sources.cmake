target_sources(game_tests PRIVATE
  ui/widgets/AimPadTest.cpp
  ui/widgets/WidgetTest.cpp)
