#pragma once
/// Reading one field of a configuration row: a missing or null key keeps the default; a value of the wrong
/// kind throws a ConfigFieldError naming the field, so a bad table says where it is bad.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Korvane::Config {

class ConfigFieldError : public std::runtime_error {
public:
    ConfigFieldError(std::string fieldName, const std::string& message)
        : std::runtime_error("field " + fieldName + ": " + message), field(std::move(fieldName)) {}
    const std::string& Field() const { return field; }

private:
    std::string field;
};

namespace detail {
void ReadValue(const Engine::Json& v, const char* name, int& out);
void ReadValue(const Engine::Json& v, const char* name, float& out);
void ReadValue(const Engine::Json& v, const char* name, std::string& out);
void ReadValue(const Engine::Json& v, const char* name, std::vector<int>& out);
void ReadValue(const Engine::Json& v, const char* name, std::vector<float>& out);
void ReadValue(const Engine::Json& v, const char* name, std::vector<std::string>& out);
}  // namespace detail

template <class T>
void ReadField(const Engine::Json& row, const char* name, T& out) {
    if (!row.is_object()) throw ConfigFieldError("(row)", "a row must be a JSON object");
    auto it = row.find(name);
    if (it == row.end() || it->is_null()) return;
    detail::ReadValue(*it, name, out);
}

template <class T>
void ReadField(const Engine::Json& row, const char* name, std::optional<T>& out) {
    if (!row.is_object()) throw ConfigFieldError("(row)", "a row must be a JSON object");
    auto it = row.find(name);
    if (it == row.end() || it->is_null()) return;
    T value{};
    detail::ReadValue(*it, name, value);
    out = value;
}

}  // namespace Korvane::Config
