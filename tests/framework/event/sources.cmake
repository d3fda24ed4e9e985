target_sources(framework_tests PRIVATE
  event/UiEventQueueTest.cpp
  event/UiHandlerSetTest.cpp)
