mirelo_bench(bench_render engine render/RenderBench.cpp)
