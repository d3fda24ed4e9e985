target_sources(engine_tests PRIVATE
  content/ResourcesTest.cpp
  content/TemplateTest.cpp)
