mirelo_bench(bench_physics engine physics/ContactBench.cpp)
