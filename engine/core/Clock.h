#pragma once
/// The frame clock. Every wait, tween and animation reads this clock, never the wall clock, so a fixed step in
/// tests and a time scale in the game need no special cases.
#include <cstdint>

namespace Engine {

class Clock {
public:
    /// fixedDelta > 0: every frame advances exactly that many seconds (tests, headless runs).
    /// fixedDelta == 0: frames advance by the real time between them, capped at maxDelta.
    explicit Clock(double fixedStep = 0) : fixedDelta(fixedStep) {}

    /// Starts a new frame. realSeconds is the wall time since the previous frame (ignored with a fixed step).
    void BeginFrame(double realSeconds);

    float DeltaTime() const { return static_cast<float>(delta * timeScale); }  ///< scaled seconds of this frame
    float UnscaledDeltaTime() const { return static_cast<float>(delta); }
    double Time() const { return time; }                 ///< scaled seconds since start
    double UnscaledTime() const { return unscaledTime; }
    double RealtimeSinceStartup() const { return unscaledTime; }
    uint64_t FrameCount() const { return frameCount; }
    float TimeScale() const { return static_cast<float>(timeScale); }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    bool IsFixed() const { return fixedDelta > 0; }
    double FixedDelta() const { return fixedDelta; }

    int TargetFrameRate() const { return targetFrameRate; }  ///< -1: as fast as the display allows
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    static constexpr double maxDelta = 0.1;
    /// Waits fall due this much early, so that n fixed steps of 1/60 s reach n/60 s despite rounding, and a
    /// float duration (5.3f is a little over 5.3) ends on the same frame as the tweens and animators do.
    static constexpr double dueSlack = 1e-5;  // a long stall must not teleport bullets through monsters

private:
    double fixedDelta;
    double delta = 0;
    double timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
};

}  // namespace Engine
