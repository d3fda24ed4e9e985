/*
 * Turns values of a parsed JSON tree into ints, floats, texts, vectors and colours, refusing those
 * that do not fit. The JsonRead functions judge one value and answer with an empty optional;
 * JsonFields looks a key up, passes the value to them or to TemplateLoader's readers, and turns a
 * refusal into a log line. Numbers, booleans and texts are written to the caller's variable after
 * the check, so a default set beforehand survives a bad field. A reader refers to the JSON object
 * rather than copying it, so that object must stay alive while fields are read.
 */
#include "engine/content/JsonRead.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/content/Template.h"

namespace Engine {

namespace JsonRead {

namespace {
// Words the limits for a message: 0 and 100 give "0 .. 100", the default float limits give "-max
// .. max".
std::string Range(double lo, double hi) {
    auto text = [](double x) {
        if (x <= -FLT_MAX) return std::string("-max");
        if (x >= FLT_MAX) return std::string("max");
        // Whole numbers below 1e15 are dumped as integers, so a limit reads "100" and not "100.0";
        // the bound also keeps the conversion to long long in range.
        Json j = x == std::floor(x) && std::fabs(x) < 1e15 ? Json(static_cast<long long>(x)) : Json(x);
        return j.dump();
    };
    return text(lo) + " .. " + text(hi);
}
}  // namespace

std::optional<int> Int(const Json& v, int lo, int hi) {
    if (v.is_number_integer()) {
        // Unsigned values past the signed range are out of every int range.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        // The check above must come first: 18446744073709551615 would otherwise arrive here as -1
        // and could pass the range.
        const std::int64_t i = v.get<std::int64_t>();
        if (i < lo || i > hi) return std::nullopt;
        return static_cast<int>(i);
    }
    if (!v.is_number_float()) return std::nullopt;
    // The fraction is cut before the range check, so with limits 0 and 100 both 100.9 and -0.5 are
    // accepted, as 100 and 0.
    const double d = std::trunc(v.get<double>());
    // Compared as doubles before the conversion: converting an out-of-range double to int is undefined.
    if (!std::isfinite(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
    return static_cast<int>(d);
}

std::optional<float> Float(const Json& v, float lo, float hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
    return static_cast<float>(d);
}

std::string Describe(const Json& v) {
    // Never dump a container: a deep one would recurse as deep as it goes, and a long one floods the log.
    switch (v.type()) {
        case Json::value_t::array: return "an array of " + std::to_string(v.size());
        case Json::value_t::object: return "an object";
        case Json::value_t::string: {
            const std::string& s = v.get_ref<const std::string&>();
            constexpr size_t shown = 40;
            return s.size() <= shown ? Json(s).dump() : Json(s.substr(0, shown)).dump() + "...";
        }
        default: return v.dump();
    }
}

std::string Child(std::string_view path, std::string_view key) {
    std::string out;
    out.reserve(path.size() + 1 + key.size());
    out += path;
    out += '/';
    // The key "a/b~c" becomes "a~1b~0c", so a slash inside a key is not taken for a step down the
    // tree.
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string Child(std::string_view path, size_t index) {
    // A 64-bit index has at most 20 digits, so to_chars cannot run out of room here.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string out;
    out.reserve(path.size() + 1 + static_cast<size_t>(end - digits));
    out += path;
    out += '/';
    out.append(digits, end);
    return out;
}

}  // namespace JsonRead

// file and path point at this object's own strings. A member-by-member copy would point into the
// other reader, which is why the copy constructor goes through this one instead.
JsonFields::JsonFields(const Json& o, std::string f, std::string p, LogLevel l)
    : object(o), ownFile(std::move(f)), ownPath(std::move(p)), file(&ownFile), path(&ownPath), level(l) {}

JsonFields::JsonFields(const Json& o, const std::string& f, const std::string& p, LogLevel l, Borrowed)
    : object(o), file(&f), path(&p), level(l) {}

JsonFields JsonFields::Borrowing(const Json& object, const std::string& file, const std::string& path, LogLevel level) {
    return JsonFields(object, file, path, level, Borrowed{});
}

JsonFields::JsonFields(const JsonFields& other) : JsonFields(other.object, other.File(), other.Path(), other.level) {}

const Json* JsonFields::Find(std::string_view key) const {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // A key whose value is null counts as present, so a typed read of it logs a message.
    return it == object.end() ? nullptr : &*it;
}

void JsonFields::LeftOut(std::string_view key, std::string_view why) const {
    Log::Write(level, *file + ": " + PathOf(key) + ": " + std::string(why) + "; left out");
}

// Answers false so that a typed read can log and return in one statement. The value 150 against
// limits 0 and 100 is logged as "needs a whole number in 0 .. 100, not 150; left out".
bool JsonFields::Wrong(std::string_view key, const Json& value, std::string_view wanted) const {
    LeftOut(key, "needs " + std::string(wanted) + ", not " + JsonRead::Describe(value));
    return false;
}

bool JsonFields::Bool(std::string_view key, const Json* v, bool& out) const {
    if (!v) return false;
    if (!v->is_boolean()) return Wrong(key, *v, "true or false");
    out = v->get<bool>();
    return true;
}

bool JsonFields::Int(std::string_view key, const Json* v, int& out, int lo, int hi) const {
    if (!v) return false;
    const auto value = JsonRead::Int(*v, lo, hi);
    if (!value) return Wrong(key, *v, "a whole number in " + JsonRead::Range(lo, hi));
    out = *value;
    return true;
}

bool JsonFields::Float(std::string_view key, const Json* v, float& out, float lo, float hi) const {
    if (!v) return false;
    const auto value = JsonRead::Float(*v, lo, hi);
    if (!value) return Wrong(key, *v, "a number in " + JsonRead::Range(lo, hi));
    out = *value;
    return true;
}

bool JsonFields::String(std::string_view key, const Json* v, std::string& out) const {
    if (!v) return false;
    if (!v->is_string()) return Wrong(key, *v, "a text");
    out = v->get<std::string>();
    return true;
}

bool JsonFields::Vector2(std::string_view key, const Json* v, ::Engine::Vector2& out) const {
    if (!v) return false;
    // ReadVector2 assigns out after both numbers are read, so a bad y does not leave a changed x
    // behind.
    if (!TemplateLoader::ReadVector2(*v, out)) return Wrong(key, *v, "[x, y] of numbers");
    return true;
}

bool JsonFields::Vector3(std::string_view key, const Json* v, ::Engine::Vector3& out) const {
    if (!v) return false;
    if (!TemplateLoader::ReadVector3(*v, out)) return Wrong(key, *v, "[x, y(, z)] of numbers");
    return true;
}

bool JsonFields::Color(std::string_view key, const Json* v, ::Engine::Color& out) const {
    if (!v) return false;
    if (!TemplateLoader::ReadColor(*v, out)) return Wrong(key, *v, "a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")");
    return true;
}

}  // namespace Engine
