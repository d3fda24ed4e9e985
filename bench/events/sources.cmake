mirelo_bench(bench_events game events/EventBusBench.cpp)
