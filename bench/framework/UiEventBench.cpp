// Throughput of the UI event queue: events posted and delivered per second through the frame step, to 1 and to
// 20 handlers of the event's name (each post also writes its log line, as in the game).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UiViewControllerCenter.h"

namespace {

using namespace Korvane::UIFrameWork;

// Registers the handlers under one event name, then posts 256 events an iteration and steps the
// world once to deliver them. Each handler adds the payload to its own slot in hits, and the run
// is marked as failed if the queue is not empty after a step.
void BM_DeliverUiEvents(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    constexpr int kEventsPerFrame = 256;
    Engine::Log::SetStderr(false);
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60.0;
    Engine::World world(config);
    auto* center = UiSingleton<UiViewControllerCenter>::Create();
    // Handlers hold this vector by reference and their index by value, so it must outlive the last
    // delivery.
    std::vector<long> hits(static_cast<size_t>(handlers));
    for (int h = 0; h < handlers; ++h)
        center->RegisterUiEventHandler("cp.modify", UiEventHandler([&hits, h](const UiEventArgs& args) {
            // The result is dereferenced unchecked, so the payload posted below has to stay an
            // int.
            hits[static_cast<size_t>(h)] += *args.TryGet<int32_t>();
            // Already complete, so no waiting inside a handler enters the figures.
            return Engine::Tasks::CompletedTask();
        }));
    IViewEventCenter* events = UIComponentProvider::ViewEventCenter();
    world.Step();

    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame; ++i) events->TriggerUiEvent("cp.modify", i % 10);
        world.Step();
        if (center->QueuedEventCount() != 0) state.SkipWithError("events were left in the queue");
    }
    benchmark::DoNotOptimize(hits.front());
    state.counters["events_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kEventsPerFrame, benchmark::Counter::kIsRate);
    state.counters["handler_calls_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kEventsPerFrame * handlers, benchmark::Counter::kIsRate);
    // The library calls this function more than once, so each call destroys the center it created,
    // along with its handlers.
    UiSingleton<UiViewControllerCenter>::Destroy();
}
BENCHMARK(BM_DeliverUiEvents)->ArgName("handlers")->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
