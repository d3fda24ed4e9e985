target_sources(game PRIVATE
  ui/ToastClipBehaviour.cpp
  ui/KeyboardShortcuts.cpp
  ui/ToastManager.cpp
  ui/UIManager.cpp
  ui/UIManagerModule.cpp
  ui/UIResourceCache.cpp
  ui/UiModule.cpp
  ui/screens/guide/GuideView.cpp
  ui/screens/guide/GuideViewController.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/screens/levelup/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/home/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/title/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/splash/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/battle/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/result/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/reforge/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/offline/sources.cmake)
