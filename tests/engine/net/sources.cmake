target_sources(engine_tests PRIVATE
  net/HttpClientTest.cpp
  net/WebBrowserTest.cpp)
