#include "engine/core/Object.h"

#include "engine/core/HandleReleases.h"

namespace Engine {

namespace detail {
uint64_t handleReleases = 0;
}  // namespace detail

Handle HandleTable::Register(Object* object) {
    auto& slots = table.lists.slots;
    auto& freeList = table.lists.freeList;
    if (slots.empty()) slots.emplace_back();  // slot 0 stays empty: the null handle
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
    auto& slots = table.lists.slots;
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // generation 0 is never handed out
    table.lists.freeList.push_back(handle.index);
    ++detail::handleReleases;
}

size_t HandleTable::LiveCount() {
    const auto& lists = table.lists;
    return lists.slots.empty() ? 0 : lists.slots.size() - 1 - lists.freeList.size();
}

Object::Object() { handle = HandleTable::Register(this); }

Object::~Object() { HandleTable::Release(handle); }

}  // namespace Engine
