target_sources(engine_tests PRIVATE
  content/JsonReadTest.cpp
  content/ResourcesTest.cpp
  content/TemplateTest.cpp)
