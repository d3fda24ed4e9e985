/*
 * Parses JSON text in one recursive pass straight into a Json tree, and hands whatever it does not
 * accept to nlohmann. ParseJson tries DirectParser first; a false result means "not handled here",
 * not necessarily "invalid", so nlohmann then reads the text again from the start and either
 * returns a tree or reports the error in its own words. For this to work the direct pass may
 * refuse valid input, but must never accept something nlohmann would refuse or read differently.
 */
#include "engine/core/JsonParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine {

namespace {

// Deeper trees go to nlohmann, which keeps its own stack: this pass recurses.
constexpr int MaxDepth = 256;

// A cursor over the text, which must outlive the parser. Each reading method starts with p on the
// first character of its item and on success leaves p just past it. After a false return both p
// and the output may be half advanced, so the whole parse has to be dropped.
class DirectParser {
public:
    DirectParser(const char* begin, const char* stop) : p(begin), end(stop) {}

    bool Document(Json& out) {
        // nlohmann skips one byte-order mark and refuses a broken one; leave both to it.
        if (p != end && static_cast<unsigned char>(*p) == 0xEF) return false;
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Text left over after the root value, as in "{} x", makes the parse fail.
        return p == end;
    }

private:
    const char* p;
    const char* end;

    void SkipSpace() {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    bool Literal(std::string_view word) {
        // The length is compared first so the view never reaches past end. What follows the word
        // is not checked here: in "truex" the caller meets the x where it wants a comma, a bracket
        // or the end.
        if (size_t(end - p) < word.size() || std::string_view(p, word.size()) != word) return false;
        p += word.size();
        return true;
    }

    // The depth counts open containers: a root array is at depth 1 and scalars add nothing, so 256
    // nested arrays pass and the 257th is refused.
    bool Value(Json& out, int depth) {
        if (p == end) return false;
        switch (*p) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false")) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null")) return false;
                out = nullptr;
                return true;
            default: return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > MaxDepth) return false;
        ++p;  // '{'
        out = Json::object();
        // get_ptr yields null unless the value already holds an object, so the assignment above
        // has to come first. Members are then parsed in place, with no temporary tree to move.
        auto& object = *out.get_ptr<Json::object_t*>();
        SkipSpace();
        if (p != end && *p == '}') {
            ++p;
            return true;
        }
        std::string key;
        while (true) {
            // Also reached after a comma, so a trailing one as in {"a":1,} fails here on the
            // brace.
            if (p == end || *p != '"') return false;
            // String appends to its argument, so the reused buffer must be emptied or keys would
            // run together.
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (p == end || *p != ':') return false;
            ++p;
            SkipSpace();
            // A repeated key keeps its last value, as nlohmann's tree builder does.
            if (!Value(object[key], depth)) return false;
            SkipSpace();
            if (p == end) return false;
            if (*p == '}') {
                ++p;
                return true;
            }
            if (*p != ',') return false;
            ++p;
            SkipSpace();
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > MaxDepth) return false;
        ++p;  // '['
        out = Json::array();
        auto& array = *out.get_ptr<Json::array_t*>();
        SkipSpace();
        if (p != end && *p == ']') {
            ++p;
            return true;
        }
        while (true) {
            // The new element is filled in place; its reference stays good because this array
            // grows again only after Value returns. For "[1,]" Value sees the bracket, falls
            // through to Number and fails.
            if (!Value(array.emplace_back(), depth)) return false;
            SkipSpace();
            if (p == end) return false;
            if (*p == ']') {
                ++p;
                return true;
            }
            if (*p != ',') return false;
            ++p;
            SkipSpace();
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads exactly four hex digits, moving p only when all are good: "00e9" gives 14 * 16 + 9 =
    // 233.
    bool Hex4(unsigned& code) {
        if (end - p < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p[i]);
            if (h < 0) return false;
            code = code * 16 + unsigned(h);
        }
        p += 4;
        return true;
    }

    // Expects a code point up to 0x10FFFF with surrogates already paired. For example 0x20AC takes
    // the three-byte branch and becomes E2 82 AC.
    static void AppendUtf8(std::string& s, unsigned code) {
        if (code < 0x80) {
            s += char(code);
        } else if (code < 0x800) {
            s += char(0xC0 | (code >> 6));
            s += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += char(0xE0 | (code >> 12));
            s += char(0x80 | ((code >> 6) & 0x3F));
            s += char(0x80 | (code & 0x3F));
        } else {
            s += char(0xF0 | (code >> 18));
            s += char(0x80 | ((code >> 12) & 0x3F));
            s += char(0x80 | ((code >> 6) & 0x3F));
            s += char(0x80 | (code & 0x3F));
        }
    }

    // Length of the well-formed UTF-8 sequence at p (RFC 3629, as nlohmann checks it), 0 for a bad one.
    size_t Utf8Length() const {
        const auto b = [this](size_t i) { return static_cast<unsigned char>(p[i]); };
        // The bounds test comes before the read, so a sequence cut off by the end of the text
        // counts as bad instead of being read past it.
        const auto tail = [&](size_t i, unsigned lo, unsigned hi) { return size_t(end - p) > i && b(i) >= lo && b(i) <= hi; };
        const unsigned c = b(0);
        // Lead bytes C0 and C1 could only start overlong forms and fall through to 0. The narrower
        // second-byte ranges below do similar work: after E0 and F0 they exclude overlong forms,
        // after ED the surrogates, and after F4 anything above 0x10FFFF.
        if (c >= 0xC2 && c <= 0xDF) return tail(1, 0x80, 0xBF) ? 2 : 0;
        if (c == 0xE0) return tail(1, 0xA0, 0xBF) && tail(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return tail(1, 0x80, 0xBF) && tail(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return tail(1, 0x80, 0x9F) && tail(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return tail(1, 0x90, 0xBF) && tail(2, 0x80, 0xBF) && tail(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return tail(1, 0x80, 0xBF) && tail(2, 0x80, 0xBF) && tail(3, 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return tail(1, 0x80, 0x8F) && tail(2, 0x80, 0xBF) && tail(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    bool String(std::string& out) {
        ++p;  // '"'
        while (true) {
            // Plain ASCII is gathered and appended as one run; the loop stops at a quote,
            // backslash, control character or non-ASCII byte, each handled below before the next
            // run begins.
            const char* run = p;
            while (p != end) {
                const auto c = static_cast<unsigned char>(*p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p;
            }
            out.append(run, size_t(p - run));
            if (p == end) return false;
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t n = Utf8Length();
                if (n == 0) return false;
                out.append(p, n);
                p += n;
                continue;
            }
            // An escape.
            if (++p == end) return false;
            const char e = *p++;
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    if (!Hex4(code)) return false;
                    // A low surrogate with no high one before it has no UTF-8 form.
                    if (code >= 0xDC00 && code <= 0xDFFF) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        unsigned low = 0;
                        if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
                        p += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Walks the JSON number grammar first and converts afterwards, because from_chars alone is
    // looser and would take forms such as "01" that JSON forbids.
    bool Number(Json& out) {
        const char* start = p;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (p == end) return false;
        if (*p == '0') {
            ++p;
        } else if (Digit(*p)) {
            while (p != end && Digit(*p)) ++p;
        } else {
            return false;
        }
        // Decided by spelling, not value: "1.0" and "1e3" are stored as floating point, "1" as an
        // integer.
        bool integer = true;
        if (p != end && *p == '.') {
            integer = false;
            ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p)) ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            integer = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p)) ++p;
        }
        // A digit straight after a leading zero ("01") is two tokens to nlohmann: an error it words itself.
        if (p != end && Digit(*p)) return false;
        if (integer) {
            // nlohmann keeps a negative integer signed and any other unsigned; one that overflows becomes a
            // float there, left to it here.
            if (negative) {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, p, v);
                // The pointer test makes sure the conversion used the whole scanned token.
                if (r.ec != std::errc() || r.ptr != p) return false;
                out = v;
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, p, v);
                if (r.ec != std::errc() || r.ptr != p) return false;
                out = v;
            }
            return true;
        }
        // Correctly rounded, as strtod is; a result out of range (nlohmann's overflow error, or an underflow)
        // goes to nlohmann.
        double v = 0;
        const auto r = std::from_chars(start, p, v);
        if (r.ec != std::errc() || r.ptr != p || !std::isfinite(v)) return false;
        out = v;
        return true;
    }
};

}  // namespace

// On false, out may hold a partly built tree and should not be used.
bool TryParseJsonDirect(std::string_view text, Json& out) {
    DirectParser parser(text.data(), text.data() + text.size());
    return parser.Document(out);
}

Json ParseJson(std::string_view text) {
    Json out;
    if (TryParseJsonDirect(text, out)) return out;
    // Starts over from the untouched text, ignoring the partial tree; with nlohmann's default
    // settings malformed input throws a parse error from here.
    return Json::parse(text.begin(), text.end());
}

}  // namespace Engine
