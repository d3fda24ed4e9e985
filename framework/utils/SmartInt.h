#pragma once
/// SmartInt: a 32-bit integer that never sits in memory in plain form. It keeps the value XOR-ed with a
/// per-instance key plus a check word; reading a value whose check fails (memory edited from outside)
/// throws SmartIntTamperedError.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

class SmartIntTamperedError : public std::runtime_error {
public:
    SmartIntTamperedError() : std::runtime_error("SmartInt: stored value failed its consistency check") {}
};

class SmartInt {
public:
    SmartInt() : SmartInt(0) {}
    SmartInt(int32_t value) { Store(value); }  // NOLINT: converts implicitly, like the plain integer it stands for
    SmartInt(const SmartInt& other) : SmartInt(other.Value()) {}
    SmartInt& operator=(const SmartInt& other) {
        Store(other.Value());
        return *this;
    }
    SmartInt& operator=(int32_t value) {
        Store(value);
        return *this;
    }

    operator int32_t() const { return Value(); }  // NOLINT
    /// The plain value; throws SmartIntTamperedError when the stored form was changed from outside.
    int32_t Value() const;

    SmartInt& operator++() {
        Store(static_cast<int32_t>(static_cast<uint32_t>(Value()) + 1u));
        return *this;
    }
    SmartInt operator++(int) {
        SmartInt old(*this);
        ++*this;
        return old;
    }
    SmartInt& operator--() {
        Store(static_cast<int32_t>(static_cast<uint32_t>(Value()) - 1u));
        return *this;
    }
    SmartInt operator--(int) {
        SmartInt old(*this);
        --*this;
        return old;
    }

    bool operator==(const SmartInt& other) const { return Value() == other.Value(); }
    bool operator==(int32_t other) const { return Value() == other; }
    std::string ToString() const { return std::to_string(Value()); }
    size_t GetHashCode() const { return std::hash<int32_t>{}(Value()); }

private:
    void Store(int32_t value);
    uint32_t key = 0;
    uint32_t scrambled = 0;
    uint32_t check = 0;
};

template <>
struct std::hash<SmartInt> {
    size_t operator()(const SmartInt& v) const { return v.GetHashCode(); }
};
