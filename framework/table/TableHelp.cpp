#include "framework/table/TableHelp.h"

#include "framework/table/TableField.h"

namespace Korvane::UIFrameWork {

namespace TableCells {

std::string_view TrimNumber(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool ParseInt64(std::string_view text, int64_t& out) {
    text = TrimNumber(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool ParseInt32(std::string_view text, int32_t& out) {
    text = TrimNumber(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool ParseDouble(std::string_view text, double& out) {
    text = TrimNumber(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    // from_chars never reads the locale, so "." is the decimal point everywhere.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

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

std::vector<std::string> TableHelp::Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) at = text.size();
        if (at > start) out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    return out;
}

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
        double v = 0;
        if (TableCells::ParseDouble(piece, v)) out.push_back(static_cast<float>(v));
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
