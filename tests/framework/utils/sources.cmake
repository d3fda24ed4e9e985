target_sources(framework_tests PRIVATE
  utils/FilesTest.cpp
  utils/UtilsTest.cpp)
