target_sources(framework PRIVATE
  scroll/ScrollCenter.cpp
  scroll/PlayerScrollBehaviour.cpp
  scroll/ScrollViewDrag.cpp
  scroll/TipScrollBehaviour.cpp
  scroll/GridScroller.cpp)
