/*
 * Implements the handle side of tweens: queries, control calls and settings act on a shared core,
 * while TweenRunner moves it along its clock. A core's owner pointer decides who is in charge:
 * without one it obeys control calls, and with one its sequence drives it and the queries about
 * activity look at the outermost sequence. Sequence methods place parts on a timeline measured in
 * seconds, and each first checks that the sequence is still open and, for tweens, that the part
 * may join.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/PerWorld.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

using detail::SequenceCore;
using detail::TweenCore;
using detail::TweenRunner;

namespace {

// Descends into nested sequences, so handles to the parts go inactive as well. Callback entries
// have no tween and are passed over.
void MarkKilled(TweenCore& t) {
    t.killed = true;
    if (t.IsSequence())
        for (auto& part : static_cast<SequenceCore&>(t).parts)
            if (part.tween) MarkKilled(*part.tween);
}

/// Control calls only make sense on a tween the runner drives itself.
bool Controllable(const std::shared_ptr<TweenCore>& core, const char* call) {
    if (!core || core->killed) return false;
    if (core->owner) {
        Log::Debug(std::string("Tween ") + call + " ignored: the tween is part of a sequence");
        return false;
    }
    return true;
}

// A part's delay and loops change how long it occupies the timeline, so its sequence must
// recompute its length after either changes.
void Touch(TweenCore& t) {
    if (t.owner) static_cast<SequenceCore*>(t.owner)->Recompute();
}

const TweenCore* TopOf(const TweenCore* t) {
    while (t->owner) t = t->owner;
    return t;
}

}  // namespace

// ---- queries ---------------------------------------------------------------------------------------------

bool TweenBase::IsActive() const { return core && core->Alive() && !TopOf(core.get())->killed; }

bool TweenBase::IsPlaying() const {
    if (!IsActive()) return false;
    // Pausing acts on the outermost sequence only, so a part's own playing flag would not tell
    // whether it moves.
    const TweenCore* top = TopOf(core.get());
    return top->playing && !top->complete;
}

bool TweenBase::IsComplete() const { return core && core->complete; }

float TweenBase::Duration() const { return core ? static_cast<float>(core->duration) : 0; }

float TweenBase::Elapsed() const { return core ? static_cast<float>(std::max(core->pos, 0.0)) : 0; }

int TweenBase::CompletedLoops() const {
    // A loop of no length cannot be divided by: all loops count as done once complete, none
    // before.
    if (!core || core->duration <= 0) return core && core->complete ? std::max(core->loops, 1) : 0;
    const double run = std::max(core->pos - core->delay, 0.0);
    // The slack counts a loop whose end is missed by a rounding error. With a delay of 0.2 and
    // loops of 0.5, position 1.3 gives 1.1 / 0.5, so 2 loops.
    int n = static_cast<int>(std::floor((run + detail::timeSlack) / core->duration));
    if (core->loops >= 0) n = std::min(n, core->loops);
    return n;
}

// ---- control ---------------------------------------------------------------------------------------------

void TweenBase::Pause() {
    if (Controllable(core, "Pause")) core->playing = false;
}

void TweenBase::Play() {
    if (Controllable(core, "Play") && !core->complete) core->playing = true;
}

void TweenBase::Kill(bool complete) {
    if (!Controllable(core, "Kill")) return;
    // Must come before the kill, because Complete ignores a killed tween. One that loops forever
    // has no end to jump to and is just killed.
    if (complete) Complete();
    MarkKilled(*core);
}

void TweenBase::Complete() {
    if (!Controllable(core, "Complete") || core->loops < 0 || core->complete) return;
    if (!core->TargetsAlive()) {
        MarkKilled(*core);
        return;
    }
    if (core->seeking > 0) {
        core->completeRequested = true;  // called from its own callback: finish once that returns
        return;
    }
    // Goes through the runner's ordinary step, with the position that ends all loops as its goal.
    TweenRunner::Step(*core, core->FullDuration());
}

void TweenBase::Restart() {
    if (!Controllable(core, "Restart")) return;
    if (core->seeking > 0) {
        Log::Debug("Tween Restart ignored: called while the tween is moving");
        return;
    }
    if (!World::HasCurrent()) return;
    // Reset puts start values back into the targets, so it is left out once they are gone.
    if (core->TargetsAlive()) core->Reset();
    core->pos = detail::notBegun;
    core->complete = false;
    core->playing = true;
    // Counts time from now; otherwise the time since the last step would be added to the new run.
    core->lastSync = TweenRunner::Current().Now(*core);
}

void TweenBase::Rewind() {
    Restart();
    // Restart ignores a part of a sequence, so its flag must be left alone here too.
    if (core && !core->owner) core->playing = false;
}

int TweenBase::KillAll(const Object* target, bool complete) {
    if (!World::HasCurrent()) return 0;
    // Find rather than Of: asking about tweens should not create a runner in a world that has
    // none.
    auto* runner = PerWorld<TweenRunner>::Find(World::Current());
    return runner ? runner->KillAll(target, complete) : 0;
}

int TweenBase::ActiveCount() {
    if (!World::HasCurrent()) return 0;
    auto* runner = PerWorld<TweenRunner>::Find(World::Current());
    return runner ? runner->ActiveCount() : 0;
}

// ---- settings --------------------------------------------------------------------------------------------

void TweenBase::SetEaseImpl(Ease ease) {
    if (core) core->ease = ease;
}

void TweenBase::SetDelayImpl(float seconds) {
    if (!core) return;
    core->delay = std::max(0.0f, seconds);
    Touch(*core);
}

void TweenBase::SetLoopsImpl(int loops, LoopType type) {
    if (!core) return;
    if (loops < 0 && core->owner) {
        Log::Warning("A tween inside a sequence cannot loop forever; it runs once");
        loops = 1;
    }
    // Every negative count becomes -1 and 0 becomes 1, so -5, 0 and 3 are stored as -1, 1 and 3.
    core->loops = loops < 0 ? -1 : std::max(loops, 1);
    core->loopType = type;
    Touch(*core);
}

void TweenBase::SetAutoKillImpl(bool autoKill) {
    if (core) core->autoKill = autoKill;
}

void TweenBase::SetUnscaledImpl(bool unscaled) {
    if (!core || core->unscaled == unscaled) return;
    core->unscaled = unscaled;
    // The two clocks can read differently, so the sync point moves to the new one; otherwise their
    // difference would count as elapsed time.
    if (World::HasCurrent()) core->lastSync = TweenRunner::Current().Now(*core);
}

void TweenBase::SetTimeScaleImpl(float scale) {
    // Time never runs backwards: a negative scale becomes 0, which holds the tween still.
    if (core) core->timeScale = std::max(0.0f, scale);
}

void TweenBase::SetLinkImpl(const Object* object) {
    if (core && object) core->links.emplace_back(const_cast<Object*>(object));
}

void TweenBase::OnCompleteImpl(std::function<void()> callback) {
    if (core) core->onComplete = std::move(callback);
}

void TweenBase::OnStepCompleteImpl(std::function<void()> callback) {
    if (core) core->onStepComplete = std::move(callback);
}

void TweenBase::OnUpdateImpl(std::function<void()> callback) {
    if (core) core->onUpdate = std::move(callback);
}

Tween& Tween::From() {
    if (core && !core->killed && !core->MakeFrom()) Log::Warning("From() applies to value tweens only");
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core && !core->killed && !core->MakeRelative(relative)) Log::Warning("SetRelative() applies to value tweens only");
    return *this;
}

// ---- sequences -------------------------------------------------------------------------------------------

namespace {

SequenceCore* SequenceOf(const std::shared_ptr<TweenCore>& core) {
    if (!core || core->killed) return nullptr;
    // The cast is unchecked and relies on a Sequence handle holding a SequenceCore, as Create
    // makes it.
    auto* seq = static_cast<SequenceCore*>(core.get());
    if (seq->Locked()) {
        Log::Warning("A sequence takes no more parts once it has started");
        return nullptr;
    }
    return seq;
}

/// Whether a tween may become a part: alive, not yet moved, not in a sequence, and not the sequence itself.
bool Adoptable(SequenceCore& seq, const std::shared_ptr<TweenCore>& part) {
    if (!part || part->killed) return false;  // a tween on a missing target: nothing to add
    if (part.get() == &seq) {
        Log::Warning("A sequence cannot contain itself");
        return false;
    }
    if (part->owner) {
        Log::Warning("A tween can be part of one sequence only");
        return false;
    }
    if (part->pos >= 0) {  // the runner has moved it (a From() tween has its start value but has not moved)
        Log::Warning("A tween that has started running cannot join a sequence");
        return false;
    }
    // Kept as the last check, so a refused tween is not altered. It also gives the part a finite
    // length before Prepend asks for it.
    if (part->loops < 0) {
        Log::Warning("A tween inside a sequence cannot loop forever; it runs once");
        part->loops = 1;
    }
    return true;
}

void Adopt(SequenceCore& seq, double at, const std::shared_ptr<TweenCore>& part) {
    // From here on control calls on the part's own handle are refused.
    part->owner = &seq;
    part->pos = detail::notBegun;
    seq.Add(at, part, nullptr);
}

void ShiftParts(SequenceCore& seq, double by) {
    for (auto& part : seq.parts) part.at += by;
    // The extent moves too, so a pause at the end of the timeline keeps its length.
    seq.extent += by;
    seq.Recompute();
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenRunner::Current().Add(core);
    core->unbound = true;
    return Sequence(core);
}

Sequence& Sequence::Append(const TweenBase& tween) {
    // Duration is the current end of the timeline, so the part starts when everything before it is
    // over.
    if (SequenceCore* seq = SequenceOf(core); seq && Adoptable(*seq, tween.core)) Adopt(*seq, seq->duration, tween.core);
    return *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
    if (SequenceCore* seq = SequenceOf(core); seq && Adoptable(*seq, tween.core))
        Adopt(*seq, seq->lastPartStart, tween.core);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenBase& tween) {
    if (SequenceCore* seq = SequenceOf(core); seq && Adoptable(*seq, tween.core))
        Adopt(*seq, std::max(0.0f, atSeconds), tween.core);
    return *this;
}

Sequence& Sequence::Prepend(const TweenBase& tween) {
    if (SequenceCore* seq = SequenceOf(core); seq && Adoptable(*seq, tween.core)) {
        // Makes room first, then fills it: with parts at 0 and 0.5, a tween of 0.3 moves them to
        // 0.3 and 0.8 and takes 0 itself.
        ShiftParts(*seq, tween.core->FullDuration());
        Adopt(*seq, 0, tween.core);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* seq = SequenceOf(core)) {
        // A pause counts as the part added last: after a 0.5 pause on a timeline of 1, Join places
        // its tween at 1, beside the pause, while the extent reaches 1.5.
        seq->lastPartStart = seq->duration;
        seq->extent = seq->duration + std::max(0.0f, seconds);
        seq->Recompute();
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* seq = SequenceOf(core)) {
        ShiftParts(*seq, std::max(0.0f, seconds));
        seq->lastPartStart = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback is an entry without a tween, placed at the present end of the timeline.
    if (SequenceCore* seq = SequenceOf(core)) seq->Add(seq->duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceCore* seq = SequenceOf(core)) seq->Add(std::max(0.0f, atSeconds), nullptr, std::move(callback));
    return *this;
}

}  // namespace Engine
