target_sources(framework_tests PRIVATE
  localization/LocalizationTest.cpp)
