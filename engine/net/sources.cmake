target_sources(engine PRIVATE
  net/HttpClient.cpp
  net/WebBrowser.cpp)
# Debian's cpp-httplib is a compiled library; its flags (TLS, compression) must match the header's view of it.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(engine PUBLIC PkgConfig::CPPHTTPLIB)
