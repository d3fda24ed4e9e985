target_sources(engine_tests PRIVATE
  net/HttpClientTest.cpp
  net/WebBrowserTest.cpp)
# The tests run their own HTTP servers (the engine itself loads cpp-httplib only with its transport module).
pkg_check_modules(TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(engine_tests PRIVATE PkgConfig::TEST_HTTPLIB)
# The game itself must not load cpp-httplib and OpenSSL at start: they come with the transport module.
add_test(NAME net.game_starts_without_tls
  COMMAND sh -c "ldd \"$1\" | grep -E 'libcrypto|libssl|libcpp-httplib' && exit 1 || exit 0" sh $<TARGET_FILE:mirelo>)
