target_sources(game_tests PRIVATE
  ui/GuidePlayTest.cpp
  ui/KeyboardShortcutsTest.cpp
  ui/ToastShotTest.cpp
  ui/ToastTest.cpp
  ui/UIManagerTest.cpp
  ui/UIResourceCacheTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/screens/levelup/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/home/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/splash/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/battle/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/reforge/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/offline/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/settings/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/language/sources.cmake)
