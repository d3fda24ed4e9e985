#pragma once
/// The tween machinery behind the Tween and Sequence handles. Not for game code.
///
/// Time model: every tween has a position `pos` in seconds from its creation (delay included); -1 means "not
/// begun", so that whatever sits at time 0 is reached by the first seek. Seek(from, to) moves the position and
/// fires what lies in (from, to] going forward, or in [to, from) going back (yoyo loops of a sequence).
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
namespace detail {

/// Points in time this close count as reached: fixed steps summed in doubles and durations given as floats
/// both land a hair off the values they name.
inline constexpr double timeSlack = 1e-5;
inline constexpr double notBegun = -1;
inline constexpr double forever = std::numeric_limits<double>::infinity();

/// Runs a callback; an exception from it is logged and goes no further, so one bad callback cannot leave the
/// runner half way through a frame.
void InvokeGuarded(const std::function<void()>& callback, const char* what);

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // ---- settings ----
    double duration = 0;  ///< one loop
    double delay = 0;
    int loops = 1;        ///< -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    bool unscaled = false;
    double timeScale = 1;
    std::vector<Ref<Object>> links;  ///< it dies when any of these has
    bool unbound = false;            ///< made without a target (getter/setter with a null link)
    std::function<void()> onComplete, onStepComplete, onUpdate;

    // ---- state ----
    double pos = notBegun;
    double lastSync = 0;  ///< clock time the position was last brought up to
    bool started = false;  ///< start values read
    bool complete = false;
    bool killed = false;
    bool playing = true;
    TweenCore* owner = nullptr;  ///< the sequence driving it
    int seeking = 0;
    bool completeRequested = false;

    double LoopsDuration() const { return loops < 0 ? forever : duration * loops; }
    /// Delay plus every loop.
    double FullDuration() const { return loops < 0 ? forever : delay + duration * loops; }
    virtual bool TargetsAlive() const;
    bool Alive() const { return !killed && TargetsAlive(); }

    /// Moves from one position to another (both include the delay), applying the value at `to`.
    virtual void Seek(double from, double to, bool callbacks);
    /// Called by a sequence when its timeline restarts: back to the start values, silently.
    virtual void Reset();
    virtual bool IsSequence() const { return false; }
    /// Sequences only: whether it is allowed to take parts.
    virtual bool Locked() const { return pos > 0 || seeking > 0; }

    /// Value tweens only: start from the given value / treat it as an offset.
    virtual bool MakeFrom() { return false; }
    virtual bool MakeRelative(bool /*relative*/) { return false; }

    /// Reads the start value (when the delay has run out).
    virtual void Capture() {}
    /// Sets the value for an eased fraction of the way.
    virtual void Apply(float /*eased*/) {}
    /// Fraction of the way at a position within the loops (0 .. LoopsDuration), before the ease.
    double FractionAt(double p) const;
    int LoopIndexAt(double p) const;

protected:
    void FireStepCompletes(double from, double to);
};

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float AddValue(float a, float b) { return a + b; }
inline Vector2 AddValue(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 AddValue(Vector3 a, Vector3 b) { return a + b; }
inline Color AddValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

/// A tween of one value with a getter and a setter.
template <class T>
class ValueCore final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};
    T given{};
    bool fromMode = false;
    bool relative = false;

    void Capture() override {
        const T current = getter();
        if (fromMode) {
            start = relative ? AddValue(current, given) : given;
            end = current;
        } else {
            start = current;
            end = relative ? AddValue(current, given) : given;
        }
    }
    void Apply(float eased) override {
        // The ends are set exactly: start + (end - start) * 1 need not give end back in floats.
        setter(eased == 1 ? end : eased == 0 ? start : LerpValue(start, end, eased));
    }
    bool MakeFrom() override {
        fromMode = true;
        // The target jumps to the given value now, so that no frame shows it where it was.
        if (!started && Alive()) {
            started = true;
            Capture();
            Apply(0);
        }
        return true;
    }
    bool MakeRelative(bool value) override {
        relative = value;
        return true;
    }
};

/// The timeline of a sequence.
class SequenceCore final : public TweenCore {
public:
    struct Part {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  ///< null for a callback
        std::function<void()> callback;
    };
    std::vector<Part> parts;  ///< kept sorted by start time (stable)
    double lastPartStart = 0;
    double extent = 0;  ///< end set by intervals, which have no part of their own

    SequenceCore() { ease = Ease::Linear; }
    bool IsSequence() const override { return true; }
    bool TargetsAlive() const override;
    void Seek(double from, double to, bool callbacks) override;
    void Reset() override;

    void Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    void Recompute();

private:
    void SeekTimeline(double from, double to, bool callbacks);
};

/// Position of one world's top-level tweens.
class TweenRunner {
public:
    static constexpr auto phase = FramePhase::Animation;
    explicit TweenRunner(World& w);

    /// The current world's runner.
    static TweenRunner& Current();
    void Add(std::shared_ptr<TweenCore> tween);
    void Tick();
    /// Moves a top-level tween to a new position, completing it when it gets to its end.
    static void Step(TweenCore& tween, double to);
    double Now(const TweenCore& tween) const;
    int KillAll(const Object* target, bool complete);
    int ActiveCount() const;
    /// Seed source for shakes: its own stream, so that a camera shake never shifts the game's random draws.
    uint64_t NextShakeSeed() { return ++shakeSeeds; }

private:
    World& world;
    std::vector<std::shared_ptr<TweenCore>> tweens;
    uint64_t shakeSeeds = 0x5EED;
};

/// Registers a new tween with the current world's runner, linked to target. A required target that is
/// missing gives a tween that is dead from the start (and a warning).
void Launch(const std::shared_ptr<TweenCore>& tween, const Object* target, bool required, float duration);

/// Makes a value tween. The getter and setter are only called while the target is alive.
template <class T>
std::shared_ptr<ValueCore<T>> MakeValue(const Object* target, bool required, std::function<T()> getter,
                                        std::function<void(T)> setter, T to, float duration) {
    auto core = std::make_shared<ValueCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->given = to;
    Launch(core, target, required, duration);
    return core;
}

struct TweenAccess {
    static Tween Wrap(std::shared_ptr<TweenCore> core) { return Tween(std::move(core)); }
    static Sequence WrapSequence(std::shared_ptr<TweenCore> core) { return Sequence(std::move(core)); }
    static const std::shared_ptr<TweenCore>& Core(const TweenBase& handle) { return handle.core; }
};

}  // namespace detail
}  // namespace Engine
