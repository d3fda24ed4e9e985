#pragma once
/// Int2Key and Int3key: small composite keys for hash maps (cell coordinates, pairs of ids).
/// The hash folds the fields with XOR but skips a field equal to the running value, so (5, 5) hashes to 5.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>

struct Int2Key {
    int32_t data1 = 0;
    int32_t data2 = 0;

    static const Int2Key None;

    constexpr Int2Key() = default;
    constexpr Int2Key(int32_t d1, int32_t d2) : data1(d1), data2(d2) {}

    constexpr bool operator==(const Int2Key& other) const = default;
    constexpr bool Equals(const Int2Key& other) const { return *this == other; }
    /// False unless other holds an Int2Key equal to this one.
    bool Equals(const std::any& other) const {
        const auto* key = std::any_cast<Int2Key>(&other);
        return key && *key == *this;
    }
    constexpr int32_t GetHashCode() const {
        int32_t h = data1;
        if (h != data2) h ^= data2;
        return h;
    }

    /// Comparer form, for containers that take one.
    struct Comparer {
        constexpr bool operator()(const Int2Key& a, const Int2Key& b) const { return a == b; }
        constexpr size_t operator()(const Int2Key& k) const { return static_cast<size_t>(static_cast<uint32_t>(k.GetHashCode())); }
    };
};

inline constexpr Int2Key Int2Key::None{0, 0};

struct Int3key {
    int32_t data1 = 0;
    int32_t data2 = 0;
    int32_t data3 = 0;

    constexpr Int3key() = default;
    constexpr Int3key(int32_t d1, int32_t d2, int32_t d3) : data1(d1), data2(d2), data3(d3) {}

    constexpr bool operator==(const Int3key& other) const = default;
    constexpr bool Equals(const Int3key& other) const { return *this == other; }
    bool Equals(const std::any& other) const {
        const auto* key = std::any_cast<Int3key>(&other);
        return key && *key == *this;
    }
    constexpr int32_t GetHashCode() const {
        int32_t h = data1;
        if (h != data2) h ^= data2;
        if (h != data3) h ^= data3;
        return h;
    }

    struct Comparer {
        constexpr bool operator()(const Int3key& a, const Int3key& b) const { return a == b; }
        constexpr size_t operator()(const Int3key& k) const { return static_cast<size_t>(static_cast<uint32_t>(k.GetHashCode())); }
    };
};

template <>
struct std::hash<Int2Key> {
    size_t operator()(const Int2Key& k) const noexcept { return Int2Key::Comparer{}(k); }
};
template <>
struct std::hash<Int3key> {
    size_t operator()(const Int3key& k) const noexcept { return Int3key::Comparer{}(k); }
};
