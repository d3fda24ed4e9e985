#pragma once
/// Map helpers that return the map, for chaining.
#include <utility>

struct DictionaryExtension {
    /// Adds the pair only when the key is absent.
    template <class Map, class K, class V>
    static Map& TryAdd(Map& map, K&& key, V&& value) {
        map.try_emplace(std::forward<K>(key), std::forward<V>(value));
        return map;
    }
    /// Sets the key's value, adding or replacing.
    template <class Map, class K, class V>
    static Map& AddOrReplace(Map& map, K&& key, V&& value) {
        map.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
        return map;
    }
};
