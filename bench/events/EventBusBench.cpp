// Throughput of the battle event bus: messages queued and delivered per second through the frame step, with
// 1, 10 and 100 listeners on the message's class.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"

namespace {

// One listener on the bus. Each run registers a row of these, then in every iteration queues 256
// messages and steps the world once, which must deliver them all. The hits add up in the
// listeners, so the handlers do real work that is read at the end.
struct Counter {
    long hits = 0;
    void OnHit(const Korvane::EventMessage& msg) {
        // As gives null for a message of another class, which is then not counted; a crucial hit
        // counts twice.
        if (const auto* hit = msg.As<Korvane::BulletHitEvent>()) hits += hit->HitCrucial ? 2 : 1;
    }
};

void BM_DeliverMessages(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    constexpr int kMessagesPerFrame = 256;
    Engine::Log::SetStderr(false);
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60.0;
    Engine::World world(config);
    auto* bus = Korvane::EventManager::Instance();
    // Sized once and never grown, because each callback is given the address of its element and a
    // reallocation would leave it dangling.
    std::vector<Counter> counters(static_cast<size_t>(listeners));
    for (auto& c : counters)
        bus->AddEventListener<Korvane::BulletHitEvent>(Korvane::EventCallback(&c, &Counter::OnHit));
    world.Step();

    for (auto _ : state) {
        for (int i = 0; i < kMessagesPerFrame; ++i)
            bus->QueueMessage(std::make_shared<Korvane::BulletHitEvent>(i % 2 == 0, false));
        world.Step();
        // The rates below assume full delivery, so a message left over would make them too high.
        if (bus->QueuedCount() != 0) state.SkipWithError("the frame budget held messages back");
    }
    benchmark::DoNotOptimize(counters.front().hits);
    state.counters["messages_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kMessagesPerFrame, benchmark::Counter::kIsRate);
    // Scales with the listeners: 100 of them make 25,600 calls a frame.
    state.counters["listener_calls_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kMessagesPerFrame * listeners, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeliverMessages)->ArgName("listeners")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
