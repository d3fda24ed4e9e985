# Windowed start and window memory under a private Xvfb, paired with a bare SDL window program of ours.
mirelo_bench(bench_window engine window/WindowBench.cpp)
target_compile_definitions(bench_window PRIVATE MIRELO_BENCH_BINARY="$<TARGET_FILE:mirelo>"
                                                MIRELO_BENCH_BARE_BINARY="$<TARGET_FILE:bench_bare_window>")
add_executable(bench_bare_window window/BareWindow.cpp)
target_link_libraries(bench_bare_window PRIVATE PkgConfig::SDL2)
mirelo_warnings(bench_bare_window)
add_dependencies(bench_window mirelo bench_bare_window)
