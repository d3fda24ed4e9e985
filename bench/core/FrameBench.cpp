// Frame cost of the object model: N active objects, each with one component that updates every frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

// The per-object work of the frame benchmark: every Update reads the frame time and writes the
// transform, so a frame's cost covers the call and a rotation change. The second benchmark uses
// bare objects instead and measures their creation and destruction.
class Spinner : public Engine::Component {
public:
    float angle = 0;

protected:
    void Update() override {
        angle += 90.0f * Engine::Time::DeltaTime();
        GetTransform()->SetLocalRotation(angle);
    }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60.0;
    Engine::World world(config);
    for (int i = 0; i < count; ++i) world.CreateGameObject("o")->AddComponent<Spinner>();
    world.Step();  // Start runs once
    for (auto _ : state) world.Step();
    // Inverting the rate gives time divided by iterations times objects: a frame of 500
    // microseconds with 10,000 objects comes to 50 ns.
    state.counters["ns_per_object_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy(benchmark::State& state) {
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60.0;
    Engine::World world(config);
    for (auto _ : state) {
        // The Step is part of the timed body, so destruction work left to the frame is paid for in
        // the same iteration.
        for (int i = 0; i < 1000; ++i) world.Destroy(world.CreateGameObject("o"));
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
