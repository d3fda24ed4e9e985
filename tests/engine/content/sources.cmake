target_sources(engine_tests PRIVATE
  content/JsonParseTest.cpp
  content/JsonReadTest.cpp
  content/ResourcesTest.cpp
  content/TemplateTest.cpp)
