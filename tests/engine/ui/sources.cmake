target_sources(engine_tests PRIVATE
  ui/LayoutTest.cpp
  ui/FPSDisplayTest.cpp
  ui/OverlayTest.cpp
  ui/ScrollRectTest.cpp
  ui/SliderTest.cpp
  ui/WidgetTest.cpp
  ui/LayoutSchedulerTest.cpp
  ui/RaycastTest.cpp
  ui/CanvasTest.cpp)
