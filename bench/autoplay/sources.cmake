mirelo_bench(bench_autoplay game autoplay/AutoplayBench.cpp)
