target_sources(engine PRIVATE
  net/HttpClient.cpp
  net/WebBrowser.cpp)
target_link_libraries(engine PUBLIC ${CMAKE_DL_LIBS})

# The network half of HttpClient, loaded at the first request (see net/HttpTransport.h), so that a run that
# makes none never loads cpp-httplib and OpenSSL. It goes beside the executables in the build tree.
# Debian's cpp-httplib is a compiled library; its flags (TLS, compression) must match the header's view of it.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(mirelo_http MODULE ${CMAKE_CURRENT_LIST_DIR}/HttpTransport.cpp)
set_target_properties(mirelo_http PROPERTIES OUTPUT_NAME mirelo-http PREFIX lib
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin CXX_VISIBILITY_PRESET hidden)
target_include_directories(mirelo_http PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(mirelo_http PRIVATE PkgConfig::CPPHTTPLIB)
mirelo_warnings(mirelo_http)
add_dependencies(engine mirelo_http)
install(TARGETS mirelo_http LIBRARY DESTINATION lib/mirelo)
