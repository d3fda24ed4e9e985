target_sources(framework_tests PRIVATE
  scroll/ScrollViewDragTest.cpp
  scroll/GridScrollerTest.cpp
  scroll/ScrollCenterTest.cpp)
