target_sources(framework_tests PRIVATE
  table/TableTest.cpp)
