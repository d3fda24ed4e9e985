target_sources(engine_tests PRIVATE
  platform/AtomicFileTest.cpp
  platform/DataFolderLockTest.cpp
  platform/SettingsTest.cpp
  platform/PathsTest.cpp
  platform/LogFileTest.cpp
  platform/PacingTest.cpp)
