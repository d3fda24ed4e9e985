#pragma once
/// The grammar of a monster's act script (MonsterConfig.Act), read by the monster when it is set up and by the
/// data check, so both accept exactly the same scripts:
///
///   script := entry { ";" entry }        entry := simple "," number | "rndAct" ("," simple){2,} | "doubleAct" "," simple "," simple
///   simple := "atk" | "crtAtk" | "guard" | "heal" | "standby"
///
/// Names match exactly (no blanks, case counts). Two classes of fault:
/// - errors, which the monster cannot play (it is not set up): an entry other than rndAct and doubleAct with no
///   number field, a doubleAct with no acts, or a doubleAct listed as a sub-act (nothing would end the turn);
/// - warnings, which it plays through: a number that does not parse (Value 0; no rule reads it), extra fields,
///   an unknown act (it does nothing that turn), a sub-act list of the wrong length or with an unknown name.
/// The data check refuses both.
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::ActScript {

struct Entry {
    std::string Name;                  ///< the first field: the act
    float Value = 0;                   ///< simple acts: the number; 0 when it did not parse
    std::vector<std::string> SubActs;  ///< rndAct, doubleAct: the listed acts, in order
    std::vector<std::string> Icons;    ///< the indicator's icons: doubleAct's two acts, otherwise Name
};

struct Parsed {
    std::vector<Entry> Entries;         ///< every entry, when Error is empty
    std::string Error;                  ///< the first fault that makes the script unplayable; empty: it plays
    std::vector<std::string> Warnings;  ///< faults the monster plays through, in script order
    bool Ok() const { return Error.empty(); }
};

/// Reads a whole script. Messages name the entry: "\"atk\": atk needs a number".
Parsed Parse(std::string_view script);

/// One of the five acts that take a number (and that rndAct and doubleAct may list).
bool IsSimpleAct(std::string_view name);
/// One of the seven acts a monster knows.
bool IsKnownAct(std::string_view name);

}  // namespace Korvane::ActScript
