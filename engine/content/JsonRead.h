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
    /// The same reader without copies of the file's name and the path: both must outlive it (a loader's own
    /// strings, for the many small objects of one file).
    static JsonFields Borrowing(const Json& object, const std::string& file, const std::string& path,
                                LogLevel level = LogLevel::Warning);
    // A temporary would be gone before the reader's first message.
    static JsonFields Borrowing(const Json&, std::string&&, const std::string&, LogLevel = LogLevel::Warning) = delete;
    static JsonFields Borrowing(const Json&, const std::string&, std::string&&, LogLevel = LogLevel::Warning) = delete;
    static JsonFields Borrowing(const Json&, std::string&&, std::string&&, LogLevel = LogLevel::Warning) = delete;
    JsonFields(const JsonFields& other);  // a copy owns its texts
    JsonFields& operator=(const JsonFields&) = delete;

    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    bool Bool(std::string_view key, bool& out) const { return Bool(key, Find(key), out); }
    bool Int(std::string_view key, int& out, int lo = INT_MIN, int hi = INT_MAX) const {
        return Int(key, Find(key), out, lo, hi);
    }
    bool Float(std::string_view key, float& out, float lo = -FLT_MAX, float hi = FLT_MAX) const {
        return Float(key, Find(key), out, lo, hi);
    }
    bool String(std::string_view key, std::string& out) const { return String(key, Find(key), out); }
    bool Vector2(std::string_view key, ::Engine::Vector2& out) const { return Vector2(key, Find(key), out); }
    bool Vector3(std::string_view key, ::Engine::Vector3& out) const { return Vector3(key, Find(key), out); }
    bool Color(std::string_view key, ::Engine::Color& out) const { return Color(key, Find(key), out); }

    // The same reads of the field `key` whose value the caller found already (nullptr: absent), for loaders
    // that look every field of an object up in one pass.
    bool Bool(std::string_view key, const Json* value, bool& out) const;
    bool Int(std::string_view key, const Json* value, int& out, int lo = INT_MIN, int hi = INT_MAX) const;
    bool Float(std::string_view key, const Json* value, float& out, float lo = -FLT_MAX, float hi = FLT_MAX) const;
    bool String(std::string_view key, const Json* value, std::string& out) const;
    bool Vector2(std::string_view key, const Json* value, ::Engine::Vector2& out) const;
    bool Vector3(std::string_view key, const Json* value, ::Engine::Vector3& out) const;
    bool Color(std::string_view key, const Json* value, ::Engine::Color& out) const;

    /// Logs a field as left out, for checks of the caller's own.
    void LeftOut(std::string_view key, std::string_view why) const;

    const std::string& File() const { return *file; }
    const std::string& Path() const { return *path; }
    /// The JSON path of a field of this object.
    std::string PathOf(std::string_view key) const { return JsonRead::Child(*path, key); }

private:
    struct Borrowed {};
    JsonFields(const Json& object, const std::string& file, const std::string& path, LogLevel level, Borrowed);
    /// Logs the field as not of the wanted kind ("a number in 0 .. 100") and answers false.
    bool Wrong(std::string_view key, const Json& value, std::string_view wanted) const;

    const Json& object;
    std::string ownFile;  // empty when borrowed
    std::string ownPath;
    const std::string* file;  // ownFile or the borrowed text
    const std::string* path;
    LogLevel level;
};

}  // namespace Engine
