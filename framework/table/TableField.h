#pragma once
/// How a tab-separated table binds its columns to a record's public fields: each table record lists its
/// fields once with TableFieldsOf<T>{...}.Field("Id", &T::Id), and the cell converter of the member's type
/// turns the cell text into the value.
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/table/TableHelp.h"
#include "framework/utils/SmartInt.h"

namespace Korvane::UIFrameWork {

/// Member names of an enumeration a table may name; specialise for each enum used in a table record.
/// Without a specialisation only numbers convert.
template <class E>
struct TableEnumNames {
    static std::vector<std::pair<std::string_view, E>> Members() { return {}; }
};

namespace TableCells {
std::string_view TrimNumber(std::string_view text);
bool ParseInt32(std::string_view text, int32_t& out);
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseDouble(std::string_view text, double& out);
/// A float cell: refused past the float range (converting such a double to float is undefined).
bool ParseFloat(std::string_view text, float& out);
std::string UnquoteText(std::string_view text);
}  // namespace TableCells

/// Converts one non-empty cell into a value of M; false when the text does not fit the type.
template <class M, class Enable = void>
struct TableCellConverter {
    static std::string TypeName() { return Engine::SimpleTypeName<M>(); }
    static bool Convert(std::string_view, M&) { return false; }  // a type that cannot take text
};

template <>
struct TableCellConverter<int32_t> {
    static std::string TypeName() { return "int32"; }
    static bool Convert(std::string_view text, int32_t& out) { return TableCells::ParseInt32(text, out); }
};

template <>
struct TableCellConverter<uint8_t> {
    static std::string TypeName() { return "uint8"; }
    static bool Convert(std::string_view text, uint8_t& out) {
        int32_t v = 0;
        if (!TableCells::ParseInt32(text, v) || v < 0 || v > 255) return false;
        out = static_cast<uint8_t>(v);
        return true;
    }
};

template <>
struct TableCellConverter<SmartInt> {
    static std::string TypeName() { return "SmartInt"; }
    static bool Convert(std::string_view text, SmartInt& out) {
        int32_t v = 0;
        if (!TableCells::ParseInt32(text, v)) return false;
        out = v;
        return true;
    }
};

template <>
struct TableCellConverter<float> {
    static std::string TypeName() { return "float"; }
    static bool Convert(std::string_view text, float& out) { return TableCells::ParseFloat(text, out); }
};

template <>
struct TableCellConverter<double> {
    static std::string TypeName() { return "double"; }
    static bool Convert(std::string_view text, double& out) { return TableCells::ParseDouble(text, out); }
};

template <>
struct TableCellConverter<std::vector<int32_t>> {
    static std::string TypeName() { return "list<int32>"; }
    static bool Convert(std::string_view text, std::vector<int32_t>& out) {
        out = TableHelp::GetIntArray(text);
        return true;
    }
};

template <>
struct TableCellConverter<std::vector<std::string>> {
    static std::string TypeName() { return "list<string>"; }
    static bool Convert(std::string_view text, std::vector<std::string>& out) {
        out = TableHelp::GetStringArray(text);
        return true;
    }
};

template <>
struct TableCellConverter<std::string> {
    static std::string TypeName() { return "string"; }
    static bool Convert(std::string_view text, std::string& out) {
        out = TableCells::UnquoteText(text);
        return true;
    }
};

template <class E>
struct TableCellConverter<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return Engine::SimpleTypeName<E>(); }
    static bool Convert(std::string_view text, E& out) {
        for (const auto& [name, value] : TableEnumNames<E>::Members())
            if (name == text) {
                out = value;
                return true;
            }
        int64_t n = 0;
        if (!TableCells::ParseInt64(text, n)) return false;
        out = static_cast<E>(static_cast<std::underlying_type_t<E>>(n));
        return true;
    }
};

template <class T>
struct TableFieldBinding {
    std::string name;
    std::string typeName;
    std::function<bool(T&, std::string_view)> assign;
};

/// The bindable fields of a record type T, in any order; header names pick them by exact name.
template <class T>
class TableFieldsOf {
public:
    template <class M>
    TableFieldsOf&& Field(std::string name, M T::*member) && {
        fields.push_back({std::move(name), TableCellConverter<M>::TypeName(),
                          [member](T& record, std::string_view cell) {
                              return TableCellConverter<M>::Convert(cell, record.*member);
                          }});
        return std::move(*this);
    }
    const TableFieldBinding<T>* Find(std::string_view name) const {
        for (const auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
    const std::vector<TableFieldBinding<T>>& All() const { return fields; }

private:
    std::vector<TableFieldBinding<T>> fields;
};

}  // namespace Korvane::UIFrameWork
