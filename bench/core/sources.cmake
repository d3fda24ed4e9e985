mirelo_bench(bench_frame engine core/FrameBench.cpp)
mirelo_bench(bench_startup engine core/StartupBench.cpp)
target_compile_definitions(bench_startup PRIVATE MIRELO_BENCH_BINARY="$<TARGET_FILE:mirelo>")
add_dependencies(bench_startup mirelo)
