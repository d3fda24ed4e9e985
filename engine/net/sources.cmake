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
# Installed in a folder of its own under the architecture's library folder (lib/x86_64-linux-gnu/mirelo): it is
# the game's private module, not a library for others to link, so packages run no ldconfig for it (CPack adds
# that for anything in lib/ or one folder below it). The game finds it from its own folder, so the path from
# the executables' folder is compiled in.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(MIRELO_HTTP_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/mirelo)
else()
  set(MIRELO_HTTP_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/mirelo)
endif()
file(RELATIVE_PATH _mirelo_http_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${MIRELO_HTTP_MODULE_DIR}")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp PROPERTIES
  COMPILE_DEFINITIONS MIRELO_HTTP_MODULE_FROM_BIN="${_mirelo_http_from_bin}")
install(TARGETS mirelo_http LIBRARY DESTINATION ${MIRELO_HTTP_MODULE_DIR})
