/*
 * Sums running time in microseconds: finished runs go into accumulated, the current one is
 * measured from startedAt on demand. All stopwatches share one replaceable source, which isn't
 * owned and must outlive its use.
 */
#include "engine/core/Stopwatch.h"

#include <chrono>

namespace Engine {

namespace {
class SteadyClock final : public IMonotonicClock {
public:
    int64_t NowMicroseconds() const override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
};
const IMonotonicClock* source = nullptr;
}  // namespace

const IMonotonicClock& Stopwatch::ClockSource() {
    static SteadyClock steady;
    return source ? *source : steady;
}

// Swap only while no stopwatch runs: startedAt stays on the old source's scale.
void Stopwatch::SetClockSource(const IMonotonicClock* s) { source = s; }

Stopwatch::Stopwatch() = default;

void Stopwatch::Start() {
    if (running) return;
    startedAt = ClockSource().NowMicroseconds();
    running = true;
}

void Stopwatch::Stop() {
    if (!running) return;
    // Runs add up: 100 to 350, then 500 to 600, gives 350.
    accumulated += ClockSource().NowMicroseconds() - startedAt;
    running = false;
}

void Stopwatch::Reset() {
    accumulated = 0;
    running = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

int64_t Stopwatch::ElapsedMicroseconds() const {
    return accumulated + (running ? ClockSource().NowMicroseconds() - startedAt : 0);
}

Stopwatch Stopwatch::StartNew() {
    Stopwatch s;
    s.Start();
    return s;
}

}  // namespace Engine
