target_sources(engine_tests PRIVATE
  platform/SettingsTest.cpp
  platform/PathsTest.cpp
  platform/LogFileTest.cpp)
