target_sources(game PRIVATE
  ui/widgets/CloseBtnBehaviour.cpp
  ui/widgets/KeyShortcut.cpp
  ui/widgets/PressedSpriteBehaviour.cpp
  ui/widgets/ScrollCircle.cpp
  ui/widgets/ScrollSummoner.cpp
  ui/widgets/TextLinkBehaviour.cpp
  ui/widgets/UIPointBehaviour.cpp
  ui/widgets/WidgetsModule.cpp)
