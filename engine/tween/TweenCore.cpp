#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/PerWorld.h"

namespace Engine {
namespace detail {

namespace {

/// Counts a core as being moved while alive, so control calls from its own callbacks are deferred.
struct SeekGuard {
    explicit SeekGuard(TweenCore& t) : tween(t) { ++tween.seeking; }
    ~SeekGuard() { --tween.seeking; }
    SeekGuard(const SeekGuard&) = delete;
    SeekGuard& operator=(const SeekGuard&) = delete;
    TweenCore& tween;
};

// A huge step over a tiny looping timeline must not stall the frame: past this many loops the rest are skipped.
constexpr int maxLoopsPerSeek = 1000;

}  // namespace

void InvokeGuarded(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Tween ") + what + " callback failed: " + ex.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " callback failed");
    }
}

// ---- TweenCore -------------------------------------------------------------------------------------------

bool TweenCore::TargetsAlive() const {
    for (const Ref<Object>& link : links)
        if (!link) return false;
    return true;
}

int TweenCore::LoopIndexAt(double p) const {
    if (duration <= 0) return 0;
    int k = static_cast<int>(std::floor((p + timeSlack) / duration));
    if (k < 0) k = 0;
    if (loops >= 0 && k >= loops) k = std::max(loops - 1, 0);
    return k;
}

double TweenCore::FractionAt(double p) const {
    if (duration <= 0) {
        // An instant tween sits at its end, or back at its start after an even number of yoyo loops.
        const bool back = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        return back ? 0 : 1;
    }
    const int k = LoopIndexAt(p);
    double local = std::clamp(p - k * duration, 0.0, duration);
    if (p >= LoopsDuration() - timeSlack) local = duration;
    double f = local / duration;
    if (loopType == LoopType::Yoyo && k % 2 == 1) f = 1 - f;
    return f;
}

void TweenCore::FireStepCompletes(double from, double to) {
    if (!onStepComplete || duration <= 0 || to <= from) return;
    // Loop ends k * duration (k >= 1) that lie in (from, to].
    const double first = std::max(1.0, std::floor((from + timeSlack) / duration) + 1);
    double last = std::floor((to + timeSlack) / duration);
    if (loops >= 0) last = std::min(last, static_cast<double>(loops));
    for (double k = first, n = 0; k <= last && n < maxLoopsPerSeek; ++k, ++n) {
        InvokeGuarded(onStepComplete, "step");
        if (killed) return;
    }
}

void TweenCore::Seek(double from, double to, bool callbacks) {
    SeekGuard guard(*this);
    const double a = from - delay;
    const double b = to - delay;
    if (b < -timeSlack) {
        // Gone back before its start (the back half of a yoyo sequence): it rests at its start values.
        if (started && a >= -timeSlack) Apply(Easing::Evaluate(ease, static_cast<float>(FractionAt(0))));
        return;
    }
    if (!started) {
        started = true;
        Capture();
    }
    const double span = LoopsDuration();
    double p = std::clamp(b, 0.0, span);
    if (b >= span - timeSlack) p = span;
    Apply(Easing::Evaluate(ease, static_cast<float>(FractionAt(p))));
    if (!callbacks) return;
    InvokeGuarded(onUpdate, "update");
    if (killed) return;
    FireStepCompletes(a, b);
}

void TweenCore::Reset() {
    if (started) Apply(Easing::Evaluate(ease, static_cast<float>(FractionAt(0))));
}

// ---- SequenceCore ----------------------------------------------------------------------------------------

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    for (const Part& part : parts)
        if (part.tween && !part.tween->TargetsAlive()) return false;
    return true;
}

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    Part part{std::max(at, 0.0), std::move(tween), std::move(callback)};
    // Stable: parts that start together keep the order they were added in, which decides who writes last.
    auto it = std::upper_bound(parts.begin(), parts.end(), part.at,
                               [](double t, const Part& p) { return t < p.at; });
    parts.insert(it, std::move(part));
    lastPartStart = at;
    Recompute();
}

void SequenceCore::Recompute() {
    double end = extent;
    for (const Part& part : parts) end = std::max(end, part.at + (part.tween ? part.tween->FullDuration() : 0));
    duration = end;
    if (owner) static_cast<SequenceCore*>(owner)->Recompute();
}

void SequenceCore::Reset() {
    // Back to the state before the first frame: undo the parts in reverse, so the earliest writes last.
    for (size_t i = parts.size(); i-- > 0;)
        if (parts[i].tween && parts[i].tween->started) parts[i].tween->Reset();
}

void SequenceCore::SeekTimeline(double from, double to, bool callbacks) {
    if (to >= from) {
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& part = parts[i];
            if (!part.tween) {
                if (callbacks && from < part.at - timeSlack && to >= part.at - timeSlack) {
                    InvokeGuarded(part.callback, "sequence");
                    if (killed) return;
                }
                continue;
            }
            TweenCore& t = *part.tween;
            const double full = t.FullDuration();
            const double cf = from == notBegun ? notBegun : from - part.at;
            double ct = to - part.at;
            if (ct < -timeSlack) continue;  // not reached yet
            if (cf >= full - timeSlack) continue;  // already at its end
            const bool ends = ct >= full - timeSlack;
            if (ends) ct = full;
            t.pos = ct;
            t.Seek(cf, ct, callbacks);
            if (killed) return;
            if (ends && callbacks) {
                InvokeGuarded(t.onComplete, "completion");
                if (killed) return;
            }
        }
    } else {
        for (size_t i = parts.size(); i-- > 0;) {
            const Part& part = parts[i];
            if (!part.tween) {
                if (callbacks && from > part.at + timeSlack && to <= part.at + timeSlack) {
                    InvokeGuarded(part.callback, "sequence");
                    if (killed) return;
                }
                continue;
            }
            TweenCore& t = *part.tween;
            const double full = t.FullDuration();
            const double cf = std::min(from - part.at, full);
            const double ct = to - part.at;
            if (cf < -timeSlack) continue;  // never reached in this pass
            if (ct > full + timeSlack) continue;  // still past its end
            t.pos = std::max(ct, 0.0);
            t.Seek(cf, ct, callbacks);
            if (killed) return;
        }
    }
}

void SequenceCore::Seek(double from, double to, bool callbacks) {
    SeekGuard guard(*this);
    const double a = from - delay;
    double b = to - delay;
    if (b < -timeSlack) {
        if (!started || a < -timeSlack) return;
        b = 0;  // gone back before its start: rest at the start of the timeline
    }
    started = true;
    const double span = duration;
    if (span <= timeSlack) {
        // Nothing but instant parts: one pass, whatever the loops say.
        SeekTimeline(a < -timeSlack ? notBegun : a, std::max(b, 0.0), callbacks);
        if (!killed && callbacks) InvokeGuarded(onUpdate, "update");
        return;
    }
    const double total = LoopsDuration();
    if (b >= total - timeSlack) b = total;
    // Going forward a loop's end is the next loop's start (its time-0 callbacks fire on the dot); going back,
    // the end of loop k (time (k + 1) * span) belongs to loop k.
    auto clampLoop = [&](int k) {
        if (k < 0) k = 0;
        if (loops >= 0 && k > loops - 1) k = loops - 1;
        return k;
    };
    auto loopAhead = [&](double x) { return clampLoop(static_cast<int>(std::floor((x + timeSlack) / span))); };
    auto loopAt = [&](double x) { return clampLoop(static_cast<int>(std::floor((x - timeSlack) / span))); };
    auto reversedLoop = [&](int k) { return loopType == LoopType::Yoyo && k % 2 == 1; };
    auto local = [&](int k, double x) { return reversedLoop(k) ? span - (x - k * span) : x - k * span; };

    if (b >= a) {
        int kA = a < -timeSlack ? 0 : loopAhead(a);
        const int kB = loopAhead(b);
        if (kB - kA > maxLoopsPerSeek) kA = kB - maxLoopsPerSeek;
        for (int k = kA; k <= kB; ++k) {
            const bool entering = k > kA;
            const double u0 = entering ? k * span : a;
            const double u1 = k == kB ? b : (k + 1) * span;
            double l0;
            if (entering && loopType == LoopType::Restart) {
                Reset();
                l0 = notBegun;
            } else if (u0 < -timeSlack) {
                l0 = notBegun;
            } else {
                l0 = local(k, u0);
            }
            SeekTimeline(l0, local(k, u1), callbacks);
            if (killed) return;
            const double loopEnd = (k + 1) * span;
            if (callbacks && u1 >= loopEnd - timeSlack && u0 < loopEnd - timeSlack) {
                InvokeGuarded(onStepComplete, "step");
                if (killed) return;
            }
        }
    } else {
        // Backwards (this sequence sits in the back half of a yoyo parent).
        // Going back, the start of loop k belongs to loop k.
        const int kA = loopAt(a);
        int kB = static_cast<int>(std::floor((b + timeSlack) / span));
        kB = std::clamp(kB, 0, kA);
        for (int k = kA; k >= kB && kA - k <= maxLoopsPerSeek; --k) {
            const bool entering = k < kA;
            const double u0 = entering ? (k + 1) * span : a;
            const double u1 = k == kB ? b : k * span;
            if (entering && loopType == LoopType::Restart) SeekTimeline(notBegun, span, false);
            SeekTimeline(local(k, u0), local(k, u1), callbacks);
            if (killed) return;
        }
    }
    if (callbacks) InvokeGuarded(onUpdate, "update");
}

// ---- TweenRunner -----------------------------------------------------------------------------------------

TweenRunner::TweenRunner(World& w) : world(w) {}

TweenRunner& TweenRunner::Current() { return PerWorld<TweenRunner>::Of(World::Current()); }

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    tween->lastSync = Now(*tween);
    tweens.push_back(std::move(tween));
}

double TweenRunner::Now(const TweenCore& tween) const {
    const Clock& clock = world.GetClock();
    return tween.unscaled ? clock.UnscaledTime() : clock.Time();
}

void TweenRunner::Step(TweenCore& tween, double to) {
    const double full = tween.FullDuration();
    const bool ends = to >= full - timeSlack;
    if (ends) to = full;
    const double from = tween.pos;
    tween.pos = to;
    tween.Seek(from, to, true);
    if (tween.killed) return;
    if (tween.completeRequested) {
        tween.completeRequested = false;
        if (!ends && tween.loops >= 0) {
            Step(tween, full);
            return;
        }
    }
    if (!ends) return;
    tween.complete = true;
    tween.playing = false;
    InvokeGuarded(tween.onComplete, "completion");
    // The completion callback may have restarted it.
    if (tween.complete && tween.autoKill) tween.killed = true;
}

void TweenRunner::Tick() {
    // Index loop: tweens made by callbacks join this same pass and take their first (zero-length) step now.
    for (size_t i = 0; i < tweens.size(); ++i) {
        // The list keeps it alive through the pass (nothing leaves the list until the pass is over).
        TweenCore* t = tweens[i].get();
        if (t->killed || t->owner) continue;
        const double now = Now(*t);
        const double elapsed = (now - t->lastSync) * t->timeScale;
        t->lastSync = now;
        // Paused and finished tweens too: one whose target is gone can never move again, and would
        // otherwise stay in the list for the rest of the run.
        if (!t->TargetsAlive()) {
            t->killed = true;  // its target is gone: no callbacks
            continue;
        }
        if (!t->playing || t->complete) continue;
        Step(*t, std::max(t->pos, 0.0) + elapsed);
    }
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->owner; });
}

int TweenRunner::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    const Handle handle = target->GetHandle();
    int count = 0;
    // Copy: completion callbacks may start new tweens.
    auto snapshot = tweens;
    for (auto& t : snapshot) {
        if (t->killed || t->owner || t->links.empty() || t->links.front().GetHandle() != handle) continue;
        TweenAccess::Wrap(t).Kill(complete);
        ++count;
    }
    return count;
}

int TweenRunner::ActiveCount() const {
    int count = 0;
    for (auto& t : tweens)
        if (!t->killed && !t->owner && t->TargetsAlive()) ++count;
    return count;
}

void Launch(const std::shared_ptr<TweenCore>& tween, const Object* target, bool required, float duration) {
    tween->duration = std::max(0.0, static_cast<double>(duration));
    if (target) {
        tween->links.emplace_back(const_cast<Object*>(target));
    } else if (required) {
        Log::Warning("Tween on a missing target: nothing will move");
        tween->killed = true;
        return;
    } else {
        tween->unbound = true;
    }
    TweenRunner::Current().Add(tween);
}

}  // namespace detail
}  // namespace Engine
