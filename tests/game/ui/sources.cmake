target_sources(game_tests PRIVATE
  ui/GuidePlayTest.cpp
  ui/ToastShotTest.cpp
  ui/ToastTest.cpp
  ui/UIManagerTest.cpp
  ui/UIResourceCacheTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/screens/offline/sources.cmake)
