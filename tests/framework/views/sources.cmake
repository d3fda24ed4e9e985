target_sources(framework_tests PRIVATE
  views/BaseViewTest.cpp)
