/*
 * Maps bullet skills between text and BulletSp and tells how many numbers each takes, with one
 * name table serving both directions.
 */
#include "game/bullets/BulletSp.h"

#include <array>
#include <cctype>

#include "framework/utils/LIBStringUtil.h"

namespace Korvane {

namespace {

// Position is the enumerator's value, so the order must match BulletSp: "ExLoad" at index 9 parses
// to value 9.
constexpr std::array<std::string_view, 16> kNames = {
    "None",        "SpdScale",     "Ex1AtkOnAny", "Ex2AtkOnCP3",     "AddCPOnKill",    "RndCPOnHit",
    "BombAtGround", "GravityScale", "LoadOnHit",   "ExLoad",          "RndLoadOnKeyHit", "RndLoadOnEmpty",
    "RiskyKeyHit", "RndKeyHit",    "KeyHitNoSight", "KeyHitHpLost",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Equal lengths keep b[i] in range; the unsigned char casts matter because tolower is
    // undefined for negative chars.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}


}  // namespace

std::optional<BulletSp> ParseBulletSp(std::string_view text) {
    text = LIBStringUtil::Trim(text);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(text, kNames[i])) return static_cast<BulletSp>(i);
    // Blank text ends here too, unlike "None", which yields BulletSp::None.
    return std::nullopt;
}

std::string_view BulletSpName(BulletSp sp) {
    // A negative value wraps to a huge index, so one upper bound check covers both ends.
    const auto index = static_cast<size_t>(sp);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

int BulletSpValueCount(BulletSp sp) {
    switch (sp) {
        case BulletSp::RndCPOnHit:
            return 2;
        case BulletSp::SpdScale:
        case BulletSp::Ex1AtkOnAny:
        case BulletSp::Ex2AtkOnCP3:
        case BulletSp::AddCPOnKill:
        case BulletSp::GravityScale:
        case BulletSp::ExLoad:
        case BulletSp::RndKeyHit:
        case BulletSp::KeyHitHpLost:
            return 1;
        default:
            return 0;
    }
}

}  // namespace Korvane
