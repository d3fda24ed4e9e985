/*
 * Records each successful registration so that it can be undone on the centre that took it.
 * Register adds an entry, Clear empties the list and unregisters, and the queries skip entries
 * whose centre has expired.
 */
#include "framework/core/UiHandlerSet.h"

#include <algorithm>

#include "framework/core/UIComponentProvider.h"

namespace Korvane::UIFrameWork {

bool UiHandlerSet::Register(const std::string& eventKey, UiEventHandler handler, IViewEventCenter* center) {
    if (!center) center = UIComponentProvider::ViewEventCenter();
    if (!center || !handler) return false;
    // Called before the set's own lock is taken, and with a copy, since the entry needs the same
    // handler later to unregister it.
    center->RegisterUiEventHandler(eventKey, handler);
    std::lock_guard guard(lock);
    entries.push_back({center, center->LifeToken(), eventKey, std::move(handler)});
    return true;
}

void UiHandlerSet::Clear() {
    std::vector<Entry> taken;
    {
        std::lock_guard guard(lock);
        taken.swap(entries);
    }
    // Outside the lock: the centre takes its own locks.
    for (Entry& entry : taken) {
        std::shared_ptr<const void> alive = entry.CenterLife.lock();
        if (alive) entry.Center->UnRegisterUiEventHandler(entry.EventKey, std::move(entry.Handler));
    }
}

size_t UiHandlerSet::Count() const {
    std::lock_guard guard(lock);
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.CenterLife.expired(); }));
}

bool UiHandlerSet::RegisteredWith(const IViewEventCenter* center) const {
    if (!center) return false;
    std::lock_guard guard(lock);
    // The address alone is not enough: a new centre may be placed where a destroyed one was, and
    // the expired token tells them apart.
    return std::any_of(entries.begin(), entries.end(),
                       [center](const Entry& e) { return e.Center == center && !e.CenterLife.expired(); });
}

}  // namespace Korvane::UIFrameWork
