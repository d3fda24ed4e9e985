/*
 * Shortens a battle sound's name to its shared form, then plays it on a free source.
 */
#include "game/sound/BattleSoundPlayer.h"

#include <vector>

namespace Korvane {

std::string BattleSoundPlayer::NormalizeName(const std::string& name) {
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t at = name.find('_'); at != std::string::npos; at = name.find('_', begin)) {
        parts.push_back(name.substr(begin, at - begin));
        begin = at + 1;
    }
    // Empty parts count too: "_hit_normal" splits into "", "hit" and "normal", and becomes
    // "hit_normal".
    parts.push_back(name.substr(begin));
    if (parts.size() < 3) return name;
    return parts[1] + "_" + parts[2];
}

void BattleSoundPlayer::Play(const std::string& name) { PlayOnFreeSource(NormalizeName(name)); }

}  // namespace Korvane
