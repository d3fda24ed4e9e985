#pragma once
/// The one table from a guide pattern (what the battle and the screens ask for) to the guide rows of
/// Config/ConfigGuide it shows, first due first. The progress store, the UI facade and the data check all read
/// it, so a new guide is added here once.
///
///   for (int id : GuidePatterns::IdsOf("player")) ...   // 3001, then 3003
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace Korvane::GuidePatterns {

inline constexpr int kPlayer = 3001;
inline constexpr int kPlayerSecond = 3003;  ///< due once the first player guide was read
inline constexpr int kMonster = 3002;
inline constexpr int kLevelup = 3101;
inline constexpr int kReforge = 3102;
inline constexpr int kBattle = 3103;

struct Pattern {
    std::string_view Name;
    std::array<int, 2> Ids;
    int Count;  ///< how many of Ids are used
};

inline constexpr std::array<Pattern, 5> kPatterns{{
    {"player", {kPlayer, kPlayerSecond}, 2},
    {"monster", {kMonster, 0}, 1},
    {"levelup", {kLevelup, 0}, 1},
    {"reforge", {kReforge, 0}, 1},
    {"battle", {kBattle, 0}, 1},
}};

/// The guide rows of the pattern, first due first; empty for a pattern outside the table.
inline std::span<const int> IdsOf(std::string_view name) {
    for (const Pattern& p : kPatterns)
        if (p.Name == name) return std::span<const int>(p.Ids.data(), static_cast<size_t>(p.Count));
    return {};
}

/// Every guide row some pattern shows, in table order.
inline std::vector<int> AllIds() {
    std::vector<int> ids;
    for (const Pattern& p : kPatterns) ids.insert(ids.end(), p.Ids.begin(), p.Ids.begin() + p.Count);
    return ids;
}

}  // namespace Korvane::GuidePatterns
