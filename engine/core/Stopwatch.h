#pragma once
/// Monotonic stopwatch with a replaceable time source, so that budget arithmetic can be tested without sleeping.
#include <cstdint>

namespace Engine {

class IMonotonicClock {
public:
    virtual ~IMonotonicClock() = default;
    virtual int64_t NowMicroseconds() const = 0;
};

/// A clock that only moves when told to (tests).
class ManualClock final : public IMonotonicClock {
public:
    int64_t NowMicroseconds() const override { return now; }
    void AdvanceMilliseconds(double ms) { now += static_cast<int64_t>(ms * 1000.0); }
    void AdvanceMicroseconds(int64_t us) { now += us; }

private:
    int64_t now = 0;
};

class Stopwatch {
public:
    Stopwatch();
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return running; }
    int64_t ElapsedMicroseconds() const;
    /// Whole milliseconds, truncated.
    int64_t ElapsedMilliseconds() const { return ElapsedMicroseconds() / 1000; }
    double ElapsedSeconds() const { return static_cast<double>(ElapsedMicroseconds()) / 1e6; }

    static Stopwatch StartNew();
    /// The source every stopwatch reads; nullptr restores the steady system clock.
    static void SetClockSource(const IMonotonicClock* source);
    static const IMonotonicClock& ClockSource();

private:
    int64_t startedAt = 0;
    int64_t accumulated = 0;
    bool running = false;
};

}  // namespace Engine
