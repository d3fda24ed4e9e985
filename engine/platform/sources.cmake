target_sources(engine PRIVATE
  platform/AtomicFile.cpp
  platform/DataFolderLock.cpp
  platform/HeadlessPlatform.cpp
  platform/LateLibrary.cpp
  platform/Paths.cpp
  platform/SdlPlatform.cpp
  platform/Settings.cpp
  platform/WindowControl.cpp)
