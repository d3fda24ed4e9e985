/*
 * Answers questions about text: whether its characters are allowed, which letter its first
 * character is filed under, what pieces it splits into and what number it spells. The letter
 * lookup converts the first UTF-8 character to GB 2312, then finds the letter by code range for
 * first-level characters or by table for second-level ones; 0 stands for no result. The splitters
 * and Trim return views into the caller's text, which must outlive them. The number parsers share
 * one template and give nothing unless the whole trimmed text is a number.
 */
#include "framework/utils/LIBStringUtil.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

// Changes ASCII capitals only and ignores the locale, so the bytes of multi-byte characters pass
// through as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool LegalChar(char raw) {
    const char c = Lower(raw);
    return (c >= 'a' && c <= '{') || (c >= '0' && c <= '9');
}

// Lower bounds of the first-letter ranges of the GB 2312 first-level characters (sorted by reading);
// i, u and v have no characters, so their bound equals the next letter's.
constexpr std::array<int, 26> kBounds = {45217, 45253, 45761, 46318, 46826, 47010, 47297, 47614, 48119,
                                         48119, 49062, 49324, 49896, 50371, 50614, 50622, 50906, 51387,
                                         51446, 52218, 52698, 52698, 52698, 52980, 53689, 54481};
// Exclusive end: 55290 is 0xD7FA, so 0xD7F9 is the last code looked up by range.
constexpr int kFirstLevelEnd = 55290;

// First UTF-8 character of text as its bytes; empty when text is empty or the sequence is broken.
std::string_view FirstUtf8(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte alone gives the length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray continuation
    // byte such as 0x80 matches no pattern and gives 0. The following bytes are not examined here;
    // iconv refuses malformed ones later.
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || len > text.size()) return {};
    return text.substr(0, len);
}

// Packs the code point into 1 to 4 bytes, six bits in each byte after the first: U+4E2D becomes E4
// B8 AD. Values from 0x110000 up give an empty string, which GetFirstCharCode turns into 0.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// One character from UTF-8 to GB 2312 through glibc's iconv; empty when it has no GB 2312 form.
std::string ToGb2312(std::string_view utf8) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(utf8);
    char out[8] = {};
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out;
    size_t outLeft = sizeof out;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is checked, so that neither return below leaks the descriptor.
    iconv_close(cd);
    // iconv reports failure as (size_t)-1. Input left over would mean that only part of the
    // character was converted.
    if (r == static_cast<size_t>(-1) || inLeft != 0) return {};
    return std::string(out, sizeof out - outLeft);
}

}  // namespace

// Empty text passes. Bytes of non-ASCII characters fail whether char is signed or not, as they lie
// outside both ranges.
bool LIBStringUtil::IsLegalCharacters(std::string_view text) {
    for (char c : text)
        if (!LegalChar(c)) return false;
    return true;
}

bool LIBStringUtil::IsFirstNumber(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

// A character check rather than a full address check: one '@' must be present, and its position
// and number play no part.
bool LIBStringUtil::IsLegalEmail(std::string_view text) {
    if (text.find('@') == std::string_view::npos) return false;
    for (char c : text)
        if (!LegalChar(c) && c != '-' && c != '.' && c != '@' && c != '_') return false;
    return true;
}

int LIBStringUtil::GetFirstCharCodeOfGb2312(int code) {
    if (code >= kBounds[0] && code < kFirstLevelEnd) {
        int letter = 0;
        // The last bound not above code wins, which settles equal bounds: 48119 matches both i and
        // j and ends as 'j', while 45217 matches only the first and gives 'a'.
        for (int k = 0; k < 26; ++k)
            if (code >= kBounds[static_cast<size_t>(k)]) letter = k;
        return 'a' + letter;
    }
    const int first = code >> 8;
    const int second = code & 0xFF;
    if (first <= 214) return 0;
    if (first < 0xD8 || first > 0xF7 || second < 0xA1 || second > 0xFE) return 0;
    // Each lead byte covers 94 trail bytes, 0xA1 to 0xFE, so the table is read row by row: 0xD9A2
    // gives 1 * 94 + 1 = 95. The range check above keeps the index between 0 and 3007.
    const char initial = kGb2312SecondLevelInitials[(first - 0xD8) * 94 + (second - 0xA1)];
    if (initial < 'A' || initial > 'Z') return 0;
    return Lower(initial);
}

int LIBStringUtil::GetFirstCharCode(std::string_view text) {
    const std::string_view first = FirstUtf8(text);
    if (first.empty()) return 0;
    // ASCII needs no conversion and is returned in lower case, letter or not: 'A' gives 97 and '7'
    // gives 55.
    if (first.size() == 1) return static_cast<unsigned char>(Lower(first[0]));
    const std::string gb = ToGb2312(first);
    if (gb.size() == 1) return static_cast<unsigned char>(Lower(gb[0]));
    if (gb.size() != 2) return 0;
    // The casts keep bytes above 0x7F from turning negative where char is signed. B0 A1 becomes
    // 176 * 256 + 161 = 45217.
    return GetFirstCharCodeOfGb2312(static_cast<unsigned char>(gb[0]) * 256 + static_cast<unsigned char>(gb[1]));
}

int LIBStringUtil::GetFirstCharCode(char32_t character) { return GetFirstCharCode(EncodeUtf8(character)); }

// ---- splitting and numbers -------------------------------------------------------------------------------

std::vector<std::string_view> LIBStringUtil::SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is added even when empty, so there is one piece more than
    // there are separators: "a,,b" gives "a", "", "b", and empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string_view> LIBStringUtil::SplitDropEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    // An empty separator is found at every position without moving start forward, so the loop
    // below would never end. The text is returned whole instead.
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    while (start <= text.size()) {
        const size_t at = text.find(separator, start);
        const size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

std::string_view LIBStringUtil::Trim(std::string_view text) {
    // std::isspace is undefined for negative values, hence the cast for bytes above 0x7F.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

namespace {

// The text of a number as from_chars wants it: trimmed, and without a leading "+" (which it refuses) that
// stands before a digit or a point; "+-1" and "++1" stay refused.
std::string_view NumberText(std::string_view text) {
    text = LIBStringUtil::Trim(text);
    if (text.size() > 1 && text.front() == '+' && (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
        text.remove_prefix(1);
    return text;
}

// Shared by the four public parsers, with T choosing the number format and the range. Text that is
// blank, malformed or out of range for T gives nothing.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = NumberText(text);
    if (text.empty()) return std::nullopt;
    T value{};
    // from_chars never reads the locale, so "." is the decimal point everywhere.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end is compared as
    // well: "12abc" is refused, and so is "1.5" when T is an integer.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan" for floating-point types; callers get finite values only.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> LIBStringUtil::ParseInt32(std::string_view text) { return ParseWhole<int32_t>(text); }
std::optional<int64_t> LIBStringUtil::ParseInt64(std::string_view text) { return ParseWhole<int64_t>(text); }
std::optional<float> LIBStringUtil::ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> LIBStringUtil::ParseDouble(std::string_view text) { return ParseWhole<double>(text); }
