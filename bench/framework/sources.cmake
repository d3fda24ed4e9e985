mirelo_bench(bench_ui_events framework framework/UiEventBench.cpp)
