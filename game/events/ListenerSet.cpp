#include "game/events/ListenerSet.h"

namespace Korvane {

EventManager* ListenerSet::Attach() {
    EventManager* current = EventManager::Instance();
    if (bus.Get() != current) {
        // Listeners on a bus that went (a new world) went with it; those on another live bus are removed.
        Clear();
        bus = current;
    }
    return current;
}

void ListenerSet::Clear() {
    std::vector<Entry> taken;
    taken.swap(entries);
    EventManager* live = bus.Get();
    if (!live) return;
    for (const Entry& entry : taken) entry.Remove(*live, entry.Callback);
}

size_t ListenerSet::Count() const { return bus ? entries.size() : 0; }

}  // namespace Korvane
