#include "game/data/ActScript.h"

#include <array>

#include "framework/utils/LIBStringUtil.h"

namespace Korvane::ActScript {

namespace {

constexpr std::array<std::string_view, 5> kSimpleActs = {"atk", "crtAtk", "guard", "heal", "standby"};
constexpr std::string_view kRandom = "rndAct";
constexpr std::string_view kDouble = "doubleAct";

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reads one entry; returns the fault that makes it unplayable (empty when it plays), and notes the faults the
// monster plays through in warnings.
std::string ReadEntry(std::string_view text, Entry& entry, std::vector<std::string>& warnings) {
    const std::vector<std::string_view> fields = LIBStringUtil::SplitKeepEmpty(text, ',');
    const std::string where = Quote(text) + ": ";
    const std::string_view name = fields[0];
    entry.Name = std::string(name);

    if (name == kRandom || name == kDouble) {
        const size_t subs = fields.size() - 1;
        // A double act with nothing to perform never ends its turn; a random one with nothing picks no act and
        // ends it, and a short or long list still plays.
        if (name == kDouble && subs == 0) return where + "doubleAct needs two acts";
        if (name == kRandom ? subs < 2 : subs != 2)
            warnings.push_back(where + entry.Name + (name == kRandom ? " needs two or more acts" : " needs two acts"));
        for (size_t i = 1; i < fields.size(); ++i) {
            // A sub-act is performed without fields of its own: a double act there has nothing to perform.
            if (fields[i] == kDouble) return where + Quote(fields[i]) + " is not an act";
            if (!IsSimpleAct(fields[i])) warnings.push_back(where + Quote(fields[i]) + " is not an act");
            entry.SubActs.emplace_back(fields[i]);
        }
        entry.Icons = name == kDouble ? std::vector<std::string>(entry.SubActs.begin(),
                                                                 entry.SubActs.begin() + (subs < 2 ? subs : 2))
                                      : std::vector<std::string>{entry.Name};
        return {};
    }
    // Every other entry carries a number, known act or not.
    if (fields.size() < 2) return where + (name.empty() ? "an entry needs an act and a number" : entry.Name + " needs a number");
    if (!IsSimpleAct(name)) warnings.push_back(where + "unknown act " + Quote(name) + " (it does nothing)");
    if (auto value = LIBStringUtil::ParseFloat(fields[1])) entry.Value = *value;
    else warnings.push_back(where + Quote(fields[1]) + " is not a number");
    if (fields.size() > 2) warnings.push_back(where + entry.Name + " takes one number; the rest is not read");
    entry.Icons = {entry.Name};
    return {};
}

}  // namespace

bool IsSimpleAct(std::string_view name) {
    for (std::string_view act : kSimpleActs)
        if (act == name) return true;
    return false;
}

bool IsKnownAct(std::string_view name) { return IsSimpleAct(name) || name == kRandom || name == kDouble; }

Parsed Parse(std::string_view script) {
    Parsed parsed;
    if (script.empty()) {
        parsed.Error = "no acts";
        return parsed;
    }
    for (std::string_view text : LIBStringUtil::SplitKeepEmpty(script, ';')) {
        Entry entry;
        parsed.Error = ReadEntry(text, entry, parsed.Warnings);
        if (!parsed.Ok()) {
            parsed.Entries.clear();
            return parsed;
        }
        parsed.Entries.push_back(std::move(entry));
    }
    return parsed;
}

}  // namespace Korvane::ActScript
