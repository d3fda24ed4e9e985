target_sources(framework_tests PRIVATE
  utils/FilesTest.cpp
  utils/TextPiecesTest.cpp
  utils/TransformExtensionTest.cpp
  utils/UtilsTest.cpp)
