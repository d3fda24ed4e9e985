#pragma once
/// The special skill of a bullet kind, named first in BulletConfig.SpSkill.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvane {

enum class BulletSp : int32_t {
    None = 0,
    SpdScale = 1,         ///< SpeedScale = A
    Ex1AtkOnAny = 2,      ///< every shot fires 2 bullets, SpDamageDecrease = A
    Ex2AtkOnCP3 = 3,      ///< with CP a positive multiple of 3 the shot fires 3 bullets, SpDamageDecrease = A
    AddCPOnKill = 4,      ///< a killing hit adds round(A) CP
    RndCPOnHit = 5,       ///< a hit gains a random CP from round(A) to round(B + 1) - 1
    BombAtGround = 6,     ///< never vital; explodes when its flight ends
    GravityScale = 7,     ///< GravityScale = A
    LoadOnHit = 8,        ///< reloaded at once after a hit
    ExLoad = 9,           ///< each reload while unfired stores round(A) more shots, up to 3
    RndLoadOnKeyHit = 10, ///< a vital hit reloads one random other fired bullet
    RndLoadOnEmpty = 11,  ///< after a hit, reloads every other bullet when all are fired
    RiskyKeyHit = 12,     ///< CP per hit: 2 when vital, 0 otherwise
    RndKeyHit = 13,       ///< each hit is vital with chance A
    KeyHitNoSight = 14,   ///< every hit vital, no aiming arrow
    KeyHitHpLost = 15,    ///< every hit vital; each shot costs A of maximum health
};

/// The member whose name equals text ignoring letter case (surrounding blanks ignored); nothing otherwise.
std::optional<BulletSp> ParseBulletSp(std::string_view text);
/// The member's name ("ExLoad"); "None" for values outside the enumeration.
std::string_view BulletSpName(BulletSp sp);
/// How many of the skill's numbers (A, B) the skill reads.
int BulletSpValueCount(BulletSp sp);

}  // namespace Korvane
