#pragma once
/// PerWorld<T>: one T per World, made on first use and ticked in a frame phase. The World's system list owns
/// it, so it goes with its World; nothing of one run leaks into the next. T needs a constructor taking
/// World&, a `void Tick()` and a `static constexpr FramePhase phase`.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

template <class T>
class PerWorld {
public:
    /// The world's T, made (and its tick registered) on first use.
    static T& Of(World& world) {
        if (T* found = Find(world)) return *found;
        auto made = std::make_shared<T>(world);
        world.AddSystem(T::phase, [made] { made->Tick(); });
        Entries().emplace_back(world.Serial(), made);
        return *made;
    }
    /// The world's T if one was made and the world still lives; never makes one.
    static T* Find(const World& world) {
        auto& entries = Entries();
        std::erase_if(entries, [](const auto& e) { return e.second.expired(); });
        for (auto& [serial, weak] : entries)
            if (serial == world.Serial()) return weak.lock().get();
        return nullptr;
    }

private:
    static std::vector<std::pair<uint64_t, std::weak_ptr<T>>>& Entries() {
        static std::vector<std::pair<uint64_t, std::weak_ptr<T>>> entries;
        return entries;
    }
};

}  // namespace Engine
