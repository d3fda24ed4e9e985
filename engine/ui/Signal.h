#pragma once
/// Signal<Args...>: the listener list behind a widget's onClick / onValueChanged. Listeners added or removed
/// while it is being invoked take effect from the next Invoke (the list is copied before calling).
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId++;
        listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners;
        for (auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners;
    ListenerId nextId = 1;
};

}  // namespace Engine
