target_sources(engine PRIVATE
  ui/Button.cpp
  ui/Canvas.cpp
  ui/CanvasGroup.cpp
  ui/Dropdown.cpp
  ui/EventSystem.cpp
  ui/Graphic.cpp
  ui/Image.cpp
  ui/LayoutGroup.cpp
  ui/PresentationModule.cpp
  ui/RectMask2D.cpp
  ui/ScrollRect.cpp
  ui/Selectable.cpp
  ui/Slider.cpp
  ui/Text.cpp
  ui/Toggle.cpp
  ui/UIDrawList.cpp
  ui/UIRuntime.cpp)
target_sources(engine PRIVATE ui/Overlay.cpp)
target_sources(engine PRIVATE ui/FPSDisplay.cpp)
target_sources(engine PRIVATE ui/LayoutScheduler.cpp)
