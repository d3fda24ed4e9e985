#pragma once
/// TableHelp: splitting and parsing of table cells. Every operation returns a new list, never nothing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::UIFrameWork {

class TableHelp {
public:
    using Props = std::map<std::string, std::string>;

    /// Split on ","; empty pieces dropped; unparsable pieces skipped.
    static std::vector<int> GetIntArray(std::string_view text);
    static std::vector<float> GetFloatArray(std::string_view text);
    static std::vector<int> GetIntArray(int value);
    /// Split on ","; empty pieces dropped.
    static std::vector<std::string> GetStringArray(std::string_view text);
    /// Split on ";"; empty pieces dropped.
    static std::vector<std::string> GetStrArray(std::string_view text);

    static std::string GetStringProp(const Props& map, const std::string& key);
    /// 0 when the key is missing or its text does not parse.
    static int GetIntProp(const Props& map, const std::string& key);
    static std::vector<int> GetIntArray(const Props& map, const std::string& key);
    static std::vector<std::string> GetStringArray(const Props& map, const std::string& key);

    /// Splits text at sep, dropping empty pieces.
    static std::vector<std::string> Split(std::string_view text, char sep);
};

}  // namespace Korvane::UIFrameWork
