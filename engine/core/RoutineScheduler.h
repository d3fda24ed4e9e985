#pragma once
/// Advances every running routine once per frame (after Update, and again at the end of the frame for
/// Wait::EndOfFrame). Routines belong to components and die with them.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;
class Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& frameClock) : clock(frameClock) {}
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    enum class Pass { AfterUpdate, EndOfFrame };
    void Advance(Pass pass);

    /// Runs a child routine up to its first wait; false when it already finished.
    bool RunChild(Routine::Handle child);

private:
    struct Entry {
        RoutineId id;
        Handle owner;
        Routine::Handle top;
        bool stopped = false;
    };
    bool Ready(const Routine::promise_type& p, Pass pass) const;
    /// Resumes the leaf of an entry and unwinds finished children; false when the whole routine is done.
    bool ResumeLeaf(Entry& entry);
    void StampLeaf(Routine::Handle top);
    static Routine::Handle Leaf(Routine::Handle top);
    static void DestroyChain(Routine::Handle top);
    void ReportError(Routine::Handle h);
    void Compact();

    const Clock& clock;
    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int running = 0;  // nesting depth of Advance/Start, so stopped entries are freed only when safe
};

}  // namespace Engine
