target_sources(framework_tests PRIVATE
  utils/FilesTest.cpp
  utils/TransformExtensionTest.cpp
  utils/UtilsTest.cpp)
