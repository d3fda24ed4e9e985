#pragma once
/// The payload of one UI event: nothing, a 32-bit integer, a pair of integers, a pair (integer, flag), a list of
/// integers, or a reference to a game record. The framework never names the game's record types: a record is
/// carried type-erased and handed back only to a handler that asks for exactly that type.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Korvane::UIFrameWork {

using UiIntPair = std::pair<int32_t, int32_t>;
using UiIntFlag = std::pair<int32_t, bool>;
using UiIntList = std::vector<int32_t>;

/// A reference to a record (a bullet, a reforge request...) posted with a UI event.
/// @warning Made from a raw pointer it does not own the record: the record must outlive the event's delivery
/// (the next frame at the latest). Made from a shared_ptr it keeps the record alive while queued.
class UiRecordRef {
public:
    UiRecordRef() = default;
    template <class T>
    static UiRecordRef Of(T* record) {
        return UiRecordRef(std::shared_ptr<void>(std::shared_ptr<void>{}, const_cast<std::remove_cv_t<T>*>(record)),
                           typeid(std::remove_cv_t<T>));
    }
    template <class T>
    static UiRecordRef Of(std::shared_ptr<T> record) {
        return UiRecordRef(std::const_pointer_cast<std::remove_cv_t<T>>(std::move(record)), typeid(std::remove_cv_t<T>));
    }

    /// The record if it is exactly a T, else nullptr.
    template <class T>
    T* As() const {
        return record && *type == typeid(std::remove_cv_t<T>) ? static_cast<T*>(record.get()) : nullptr;
    }
    bool Empty() const { return !record; }
    const std::type_info& Type() const { return *type; }

private:
    UiRecordRef(std::shared_ptr<void> r, const std::type_info& t) : record(std::move(r)), type(&t) {}
    std::shared_ptr<void> record;
    const std::type_info* type = &typeid(void);
};

class UiEventArgs {
public:
    UiEventArgs() = default;
    UiEventArgs(int32_t value) : payload(value) {}  // NOLINT: posting an integer reads as TriggerUiEvent(name, 3)
    UiEventArgs(UiIntPair value) : payload(value) {}  // NOLINT
    UiEventArgs(UiIntFlag value) : payload(value) {}  // NOLINT
    UiEventArgs(UiIntList value) : payload(std::move(value)) {}  // NOLINT
    UiEventArgs(UiRecordRef record) : payload(std::move(record)) {}  // NOLINT
    // A flag alone is not a payload kind; refusing it keeps `true` from turning into the integer 1.
    UiEventArgs(bool) = delete;

    /// A record payload that points at (does not own) the record.
    template <class T>
    static UiEventArgs Record(T* record) {
        return record ? UiEventArgs(UiRecordRef::Of(record)) : UiEventArgs();
    }
    /// A record payload that shares ownership of the record.
    template <class T>
    static UiEventArgs Record(std::shared_ptr<T> record) {
        return record ? UiEventArgs(UiRecordRef::Of(std::move(record))) : UiEventArgs();
    }

    bool Empty() const { return std::holds_alternative<std::monostate>(payload); }

    /// True for the value kinds (integer, pairs, list); anything else is read as a record type.
    template <class T>
    static constexpr bool IsValueKind = std::is_same_v<T, int32_t> || std::is_same_v<T, UiIntPair> ||
                                        std::is_same_v<T, UiIntFlag> || std::is_same_v<T, UiIntList>;

    /// The payload as a T, or nullptr when it holds something else (or nothing). Value kinds come back
    /// read-only; a record comes back as the record itself.
    template <class T>
    auto TryGet() const {
        using U = std::remove_cvref_t<T>;
        if constexpr (IsValueKind<U>) {
            return std::get_if<U>(&payload);
        } else {
            const auto* ref = std::get_if<UiRecordRef>(&payload);
            return ref ? ref->As<U>() : static_cast<U*>(nullptr);
        }
    }
    template <class T>
    bool Is() const {
        return TryGet<T>() != nullptr;
    }

    /// Readable form for the posting log line: "" for nothing, "3", "(1, 2)", "(1, true)", "[1, 2]", or the
    /// record's type name.
    std::string ToString() const;
    /// JSON form for traces: null, 3, [1, 2], [1, true], [1, 2] (a list), or {"record": "<type name>"}.
    nlohmann::ordered_json ToJson() const;

private:
    std::variant<std::monostate, int32_t, UiIntPair, UiIntFlag, UiIntList, UiRecordRef> payload;
};

}  // namespace Korvane::UIFrameWork
