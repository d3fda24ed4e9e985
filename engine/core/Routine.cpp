#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
    // The child starts right away, within this frame; if it finishes without waiting the parent goes straight on.
    Handle child = Release();
    child.promise().parent = parent;
    if (!World::Current().Routines().RunChild(child)) return false;
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = child;
    return true;
}

namespace Wait {
void Seconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().resumeAt = World::Current().GetClock().Time() + seconds;
}
void SecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::SecondsRealtime;
    h.promise().resumeAt = World::Current().GetClock().RealtimeSinceStartup() + seconds;
}
}  // namespace Wait

}  // namespace Engine
