/*
 * Turns cell text into typed values and lists. The TableCells parsers recast the optional results
 * of LIBStringUtil as a success flag plus an out value, the form the cell converters use.
 * TableHelp splits a list cell first and then parses each piece with them, while its Props
 * overloads look up a key and pass the text on to the same functions.
 */
#include "framework/table/TableHelp.h"

#include "framework/table/TableField.h"
#include "framework/utils/LIBStringUtil.h"

namespace Korvane::UIFrameWork {

namespace TableCells {

std::string_view TrimNumber(std::string_view text) { return LIBStringUtil::Trim(text); }

// On failure out keeps what the caller put there; the parsers below follow the same rule.
bool ParseInt64(std::string_view text, int64_t& out) {
    const auto v = LIBStringUtil::ParseInt64(text);
    if (v) out = *v;
    return v.has_value();
}

bool ParseInt32(std::string_view text, int32_t& out) {
    const auto v = LIBStringUtil::ParseInt32(text);
    if (v) out = *v;
    return v.has_value();
}

bool ParseDouble(std::string_view text, double& out) {
    const auto v = LIBStringUtil::ParseDouble(text);
    if (v) out = *v;
    return v.has_value();
}

bool ParseFloat(std::string_view text, float& out) {
    const auto v = LIBStringUtil::ParseFloat(text);
    if (v) out = *v;
    return v.has_value();
}

// Doubled quotes collapse first, then one enclosing pair is removed. The cell "a ""b"" c" becomes
// "a "b" c" after the loop and a "b" c at the end.
std::string UnquoteText(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        s += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;  // "" stands for one quote
    }
    if (s.size() > 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

}  // namespace TableCells

// The pieces are copied into strings of their own, so the result does not depend on the lifetime
// of text. Splitting 1,,2 at the comma gives 1 and 2.
std::vector<std::string> TableHelp::Split(std::string_view text, char sep) {
    const auto pieces = LIBStringUtil::SplitDropEmpty(text, std::string_view(&sep, 1));
    return {pieces.begin(), pieces.end()};
}

// A skipped piece leaves no gap: 1,x,3 yields 1 and 3, so an index in the result need not match
// the position in the cell.
std::vector<int> TableHelp::GetIntArray(std::string_view text) {
    std::vector<int> out;
    for (const auto& piece : Split(text, ',')) {
        int32_t v = 0;
        if (TableCells::ParseInt32(piece, v)) out.push_back(v);
    }
    return out;
}

std::vector<float> TableHelp::GetFloatArray(std::string_view text) {
    std::vector<float> out;
    for (const auto& piece : Split(text, ',')) {
        float v = 0;
        if (TableCells::ParseFloat(piece, v)) out.push_back(v);
    }
    return out;
}

std::vector<int> TableHelp::GetIntArray(int value) { return {value}; }

std::vector<std::string> TableHelp::GetStringArray(std::string_view text) { return Split(text, ','); }

std::vector<std::string> TableHelp::GetStrArray(std::string_view text) { return Split(text, ';'); }

std::string TableHelp::GetStringProp(const Props& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

// A stored 0 and a missing or unparsable entry look the same to the caller.
int TableHelp::GetIntProp(const Props& map, const std::string& key) {
    auto it = map.find(key);
    int32_t v = 0;
    if (it == map.end() || !TableCells::ParseInt32(it->second, v)) return 0;
    return v;
}

std::vector<int> TableHelp::GetIntArray(const Props& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::vector<int>{} : GetIntArray(it->second);
}

std::vector<std::string> TableHelp::GetStringArray(const Props& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::vector<std::string>{} : GetStringArray(it->second);
}

}  // namespace Korvane::UIFrameWork
