target_sources(game PRIVATE
  ui/ToastClipBehaviour.cpp
  ui/ToastManager.cpp
  ui/UIManager.cpp
  ui/UIManagerModule.cpp
  ui/UIResourceCache.cpp
  ui/UiModule.cpp
  ui/screens/guide/GuideView.cpp
  ui/screens/guide/GuideViewController.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/screens/offline/sources.cmake)
