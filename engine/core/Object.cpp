/*
 * Gives each Object a table slot for its lifetime, so that a handle kept elsewhere can be checked
 * rather than dangle. The constructor registers and the destructor releases; freed slots are
 * reused last in, first out, and the generation tells a new occupant from the old one.
 */
#include "engine/core/Object.h"

#include "engine/core/HandleReleases.h"

namespace Engine {

namespace detail {
uint64_t handleReleases = 0;
}  // namespace detail

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty: the null handle
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

Handle HandleTable::Register(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Release(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    // A repeated release stops here, since the first one moved the generation on; otherwise the
    // index would enter the free list twice and two objects would share a slot.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // generation 0 is never handed out
    FreeList().push_back(handle.index);
    ++detail::handleReleases;
}

Object* HandleTable::Resolve(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

// Slot 0 is not counted: 5 slots with 1 free give 5 - 1 - 1 = 3.
size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

Object::Object() { handle = HandleTable::Register(this); }

Object::~Object() { HandleTable::Release(handle); }

}  // namespace Engine
