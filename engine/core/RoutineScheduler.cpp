/*
 * Steps coroutines on behalf of components. An entry holds the outermost coroutine and awaited
 * children hang from it through their promises, so the innermost one, the leaf, is what gets
 * tested and resumed. Start runs a routine up to its first wait; Advance later resumes leaves
 * whose wait is over, and a finished child hands control to its parent within the same call.
 * Stopping just flags an entry; Compact destroys flagged chains once running is back to zero.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries) DestroyChain(e.top);
}

Routine::Handle RoutineScheduler::Leaf(Routine::Handle top) {
    Routine::Handle h = top;
    while (h && h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

namespace {
Routine::Handle ChildOf(Routine::Handle h) {
    return h.promise().wait == WaitKind::Child ? h.promise().child : Routine::Handle{};
}
}  // namespace

void RoutineScheduler::DestroyChain(Routine::Handle top) {
    // Innermost first. Walked again from the top for each level rather than listed: chains are a few deep,
    // and every routine that ends comes through here.
    size_t depth = 0;
    for (Routine::Handle h = top; h; h = ChildOf(h)) ++depth;
    // For a chain A, B, C the depth is 3: two steps reach C, one reaches B, none A, so no link is
    // read from a destroyed frame. A null top gives depth 0 and nothing happens.
    for (; depth > 0; --depth) {
        Routine::Handle h = top;
        for (size_t i = 1; i < depth; ++i) h = ChildOf(h);
        h.destroy();
    }
}

void RoutineScheduler::StampLeaf(Routine::Handle top) {
    Routine::Handle leaf = Leaf(top);
    if (leaf && !leaf.done()) leaf.promise().waitFrame = clock.FrameCount();
}

// A child's exception ends here in the log: it isn't rethrown into the parent, which carries on as
// if the child had returned.
void RoutineScheduler::ReportError(Routine::Handle h) {
    if (!h.promise().error) return;
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine failed: ") + ex.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = nextId++;
    entries.push_back({id, owner.GetHandle(), h});
    // Compact isn't called while running is above zero, so index stays valid even if the routine
    // starts or stops others. A reference might not, as push_back can move the entries.
    ++running;
    // Runs at once up to the first wait, as a routine started from Update expects.
    const size_t index = entries.size() - 1;
    bool alive = ResumeLeaf(entries[index]);
    --running;
    if (!alive) {
        DestroyChain(entries[index].top);
        // Cleared so that Compact doesn't destroy the same frame again.
        entries[index].top = {};
        entries[index].stopped = true;
        if (running == 0) Compact();
        return id;
    }
    return id;
}

// Called while the parent is suspending. On false the child's frame is already freed and the
// parent continues at once; on true the frame lives on as the parent's child.
bool RoutineScheduler::RunChild(Routine::Handle child) {
    ++running;
    child.resume();
    --running;
    if (child.done()) {
        ReportError(child);
        child.destroy();
        return false;
    }
    StampLeaf(child);
    return true;
}

bool RoutineScheduler::ResumeLeaf(Entry& entry) {
    Routine::Handle leaf = Leaf(entry.top);
    // Copies of the handle are taken before resuming: the entries vector may grow during the resume.
    const RoutineId id = entry.id;
    leaf.promise().wait = WaitKind::None;
    leaf.resume();
    while (leaf.done()) {
        ReportError(leaf);
        Routine::Handle parent = leaf.promise().parent;
        if (!parent) return false;  // top finished
        // The awaited Routine gave up its handle, so the finished child is freed here. The
        // parent's link and wait are cleared next, or Leaf would follow a dangling handle.
        leaf.destroy();
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        // The routine may have been stopped from inside the child; the caller cleans up then.
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end() || it->stopped) return true;
        leaf = parent;
        leaf.resume();
    }
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries.end()) StampLeaf(it->top);
    return true;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, Pass pass) const {
    // The frame check is skipped here: an EndOfFrame wait begun in frame 10's update resumes at
    // the end of frame 10, while a NextFrame wait stamped 10 is ready from frame 11.
    if (pass == Pass::EndOfFrame) return p.wait == WaitKind::EndOfFrame;
    if (p.wait == WaitKind::EndOfFrame) return false;
    if (p.waitFrame >= clock.FrameCount()) return false;  // waits begun this frame resume in a later one
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return clock.Time() + Clock::dueSlack >= p.resumeAt;
        case WaitKind::SecondsRealtime: return clock.RealtimeSinceStartup() + Clock::dueSlack >= p.resumeAt;
        case WaitKind::Until: return !p.until || p.until();
        default: return false;
    }
}

void RoutineScheduler::Advance(Pass pass) {
    ++running;
    // Fixed before the loop: routines started during this pass have already had their first run
    // and wait for a later pass.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].stopped) continue;
        Component* owner = static_cast<Component*>(HandleTable::Resolve(entries[i].owner));
        if (!owner) {
            entries[i].stopped = true;
            continue;
        }
        Routine::Handle leaf = Leaf(entries[i].top);
        if (!Ready(leaf.promise(), pass)) continue;
        if (!ResumeLeaf(entries[i])) entries[i].stopped = true;
    }
    --running;
    if (running == 0) Compact();
}

// A routine may stop itself, and its frame can't be destroyed while it executes, hence the flag
// first and Compact only at depth zero.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries)
        if (e.id == id) e.stopped = true;
    if (running == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    const Handle h = owner.GetHandle();
    for (auto& e : entries)
        if (e.owner == h) e.stopped = true;
    if (running == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Compact() {
    auto it = std::remove_if(entries.begin(), entries.end(), [](Entry& e) {
        if (!e.stopped) return false;
        if (e.top) DestroyChain(e.top);
        return true;
    });
    entries.erase(it, entries.end());
}

}  // namespace Engine
