#pragma once
/// Checked reads of JSON values for the content loaders (templates, layout groups, widgets, clips, controllers).
/// A value of the wrong type or out of range never throws and never converts with undefined behaviour: the
/// caller's value stays, and JsonFields logs the file and the JSON path of what was left out.
#include <climits>
#include <cfloat>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Engine {

namespace JsonRead {

/// A number in [lo, hi] as an int (a fraction is cut toward zero, as a plain conversion would); nothing for
/// another type, a non-finite number or one out of range.
std::optional<int> Int(const Json& v, int lo = INT_MIN, int hi = INT_MAX);
/// A finite number in [lo, hi] as a float; nothing otherwise (1e300 does not become infinity).
std::optional<float> Float(const Json& v, float lo = -FLT_MAX, float hi = FLT_MAX);
/// A short text of a value for messages: long texts and deep arrays are cut.
std::string Describe(const Json& v);
/// `path` + "/" + key, escaped as a JSON pointer ("~" and "/" in keys).
std::string Child(std::string_view path, std::string_view key);
std::string Child(std::string_view path, size_t index);

}  // namespace JsonRead

/// Reads the fields of one JSON object from a data file. An absent field leaves its output alone silently; a
/// present one that cannot be used leaves it alone too and logs "<file>: <path>/<key>: <why>; left out".
class JsonFields {
public:
    /// `object` need not be an object: then every field reads as absent. It must outlive this reader.
    JsonFields(const Json& object, std::string file, std::string path, LogLevel level = LogLevel::Warning);

    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    bool Bool(std::string_view key, bool& out) const;
    bool Int(std::string_view key, int& out, int lo = INT_MIN, int hi = INT_MAX) const;
    bool Float(std::string_view key, float& out, float lo = -FLT_MAX, float hi = FLT_MAX) const;
    bool String(std::string_view key, std::string& out) const;
    bool Vector2(std::string_view key, ::Engine::Vector2& out) const;
    bool Vector3(std::string_view key, ::Engine::Vector3& out) const;
    bool Color(std::string_view key, ::Engine::Color& out) const;

    /// Logs a field as left out, for checks of the caller's own.
    void LeftOut(std::string_view key, std::string_view why) const;

    const std::string& File() const { return file; }
    const std::string& Path() const { return path; }
    /// The JSON path of a field of this object.
    std::string PathOf(std::string_view key) const { return JsonRead::Child(path, key); }

private:
    /// Logs the field as not of the wanted kind ("a number in 0 .. 100") and answers false.
    bool Wrong(std::string_view key, const Json& value, std::string_view wanted) const;

    const Json& object;
    std::string file;
    std::string path;
    LogLevel level;
};

}  // namespace Engine
