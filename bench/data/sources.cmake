mirelo_bench(bench_data game data/DataBench.cpp)
