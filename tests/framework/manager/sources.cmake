target_sources(framework_tests PRIVATE
  manager/ViewStackTest.cpp
  manager/UIMaskManagerTest.cpp)
