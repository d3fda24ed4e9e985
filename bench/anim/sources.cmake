mirelo_bench(bench_anim engine anim/AnimBench.cpp)
