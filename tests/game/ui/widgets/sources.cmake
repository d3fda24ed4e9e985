target_sources(game_tests PRIVATE
  ui/widgets/AimPadTest.cpp
  ui/widgets/PressedSpriteTest.cpp
  ui/widgets/WidgetTest.cpp)
