#include "framework/utils/SmartInt.h"

#include <atomic>
#include <bit>

namespace {
// A fresh key for every store, so the same value never looks the same twice in memory.
uint32_t NextKey() {
    static std::atomic<uint64_t> counter{0x243F6A8885A308D3ull};
    uint64_t z = counter.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}
constexpr uint32_t CheckOf(uint32_t plain, uint32_t key) { return std::rotl(plain, 13) ^ ~std::rotl(key, 7); }
}  // namespace

void SmartInt::Store(int32_t value) {
    const auto plain = static_cast<uint32_t>(value);
    key = NextKey();
    scrambled = plain ^ key;
    check = CheckOf(plain, key);
}

int32_t SmartInt::Value() const {
    const uint32_t plain = scrambled ^ key;
    if (CheckOf(plain, key) != check) throw SmartIntTamperedError();
    return static_cast<int32_t>(plain);
}
