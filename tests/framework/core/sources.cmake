target_sources(framework_tests PRIVATE
  core/ViewControllerCenterTest.cpp
  core/ControllerViewsTest.cpp
  core/UIRootTest.cpp
  core/OneShotEventTest.cpp)
