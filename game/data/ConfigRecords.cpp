// JSON readers of the seven configuration records: keys are the field names exactly.
#include <cmath>
#include <limits>

#include "game/data/BulletConfig.h"
#include "game/data/BulletExEffConfig.h"
#include "game/data/ConfigField.h"
#include "game/data/GuideConfig.h"
#include "game/data/MonsterConfig.h"
#include "game/data/PCHpInfo.h"
#include "game/data/StageInfo.h"
#include "game/data/StatLvScaleInfo.h"

namespace Korvane::Config {

namespace detail {

namespace {
const char* KindName(const Engine::Json& v) { return v.type_name(); }
}  // namespace

// Takes integers and floats with a whole value: 3.0 reads as 3, while 3.5, a text or a boolean
// throws.
void ReadValue(const Engine::Json& v, const char* name, int& out) {
    if (v.is_number_integer()) {
        const auto wide = v.get<long long>();
        // An unsigned value is compared as unsigned because it may not fit the signed copy:
        // 18446744073709551615 would turn into -1 there and pass the range test.
        if (v.is_number_unsigned() ? v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())
                                   : (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()))
            throw ConfigFieldError(name, "number " + v.dump() + " does not fit a 32-bit integer");
        out = static_cast<int>(wide);
        return;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast, since converting a double that does not fit an int
        // is undefined. Infinity equals its own trunc but fails here.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return;
        }
        throw ConfigFieldError(name, "wants a whole number, got " + v.dump());
    }
    throw ConfigFieldError(name, std::string("wants a number, got ") + KindName(v));
}

void ReadValue(const Engine::Json& v, const char* name, float& out) {
    if (!v.is_number()) throw ConfigFieldError(name, std::string("wants a number, got ") + KindName(v));
    // Converting a double past the float range is undefined; such a number is no table value anyway.
    const double d = v.get<double>();
    // Written as a negated <= so that NaN, for which every comparison is false, is refused along
    // with infinity.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        throw ConfigFieldError(name, "number " + v.dump() + " is past the float range");
    out = static_cast<float>(d);
}

void ReadValue(const Engine::Json& v, const char* name, std::string& out) {
    if (!v.is_string()) throw ConfigFieldError(name, std::string("wants a text, got ") + KindName(v));
    out = v.get<std::string>();
}

namespace {
// Items go through the ReadValue overload for T, so one bad item fails the whole list. A null item
// throws too, unlike a null field, which keeps its default. The list is built aside and moved in
// last, leaving out unchanged on a throw.
template <class T>
void ReadList(const Engine::Json& v, const char* name, std::vector<T>& out) {
    if (!v.is_array()) throw ConfigFieldError(name, std::string("wants a list, got ") + KindName(v));
    std::vector<T> items;
    items.reserve(v.size());
    for (const auto& item : v) {
        T value{};
        ReadValue(item, name, value);
        items.push_back(std::move(value));
    }
    out = std::move(items);
}
}  // namespace

void ReadValue(const Engine::Json& v, const char* name, std::vector<int>& out) { ReadList(v, name, out); }
void ReadValue(const Engine::Json& v, const char* name, std::vector<float>& out) { ReadList(v, name, out); }
void ReadValue(const Engine::Json& v, const char* name, std::vector<std::string>& out) { ReadList(v, name, out); }

}  // namespace detail

// Needs j and out in scope. The member's name doubles as the JSON key, so renaming a member also
// changes the key the tables must use.
#define MIRELO_READ(field) ReadField(j, #field, out.field)

// Fields are written straight into out, so a throw leaves the earlier ones set; LoadConfig drops
// such a row. A member added to the struct stays at its default until it is listed here.
void from_json(const Engine::Json& j, BulletConfig& out) {
    MIRELO_READ(Id);
    MIRELO_READ(Name);
    MIRELO_READ(Icon);
    MIRELO_READ(Res);
    MIRELO_READ(Collision);
    MIRELO_READ(AtkFx);
    MIRELO_READ(AtkSFx);
    MIRELO_READ(Weight);
    MIRELO_READ(SpName);
    MIRELO_READ(SpSkill);
    MIRELO_READ(Description);
    MIRELO_READ(Atk);
    MIRELO_READ(ExAtk);
    MIRELO_READ(CoinCost);
    // A row without this key keeps 0, which MakeNewPlayer takes as a starting bullet.
    MIRELO_READ(UnlockStage);
}

void from_json(const Engine::Json& j, BulletExEffConfig& out) {
    MIRELO_READ(Id);
    MIRELO_READ(Name);
    MIRELO_READ(Rarity);
    MIRELO_READ(Group);
    MIRELO_READ(Weight);
    MIRELO_READ(Effect);
    MIRELO_READ(Description);
}

void from_json(const Engine::Json& j, MonsterConfig& out) {
    MIRELO_READ(Id);
    MIRELO_READ(Name);
    MIRELO_READ(Hp);
    MIRELO_READ(Atk);
    MIRELO_READ(Position);
    MIRELO_READ(Res);
    // Kept as raw text: a faulty script does not fail the load, but shows up when ActScript::Parse
    // reads it.
    MIRELO_READ(Act);
    MIRELO_READ(Height);
    MIRELO_READ(RotateZ);
    MIRELO_READ(NormalColl1);
    MIRELO_READ(NormalColl2);
    MIRELO_READ(CrtColl);
    MIRELO_READ(AtkAnim);
    MIRELO_READ(AtkPoint);
    MIRELO_READ(AtkFx);
    MIRELO_READ(AtkSFx);
}

void from_json(const Engine::Json& j, PCHpInfo& out) {
    // Ranks are clamped to the number of rows but looked up by Level, so levels must run from 1
    // without gaps: with five rows, ranks 1 to 5 each need a row.
    MIRELO_READ(Level);
    MIRELO_READ(Hp);
    MIRELO_READ(Cost);
}

void from_json(const Engine::Json& j, StageInfo& out) {
    MIRELO_READ(Id);
    MIRELO_READ(Name);
    MIRELO_READ(Level);
    MIRELO_READ(Scene);
    // The list's length also sets the coins shown as the stage reward: four ids with a BattleGold
    // of 50 give 200.
    MIRELO_READ(Monsters);
    MIRELO_READ(BattleGold);
    MIRELO_READ(StageDia);
    // Paid per hour as a 24th: 2400 over 1.5 hours gives 150 coins.
    MIRELO_READ(GoldDaily);
    MIRELO_READ(DiaDaily);
}

void from_json(const Engine::Json& j, StatLvScaleInfo& out) {
    MIRELO_READ(Level);
    MIRELO_READ(HpScale);
    MIRELO_READ(AtkScale);
}

void from_json(const Engine::Json& j, GuideConfig& out) {
    MIRELO_READ(ID);
    // Absent and 0 differ: without the key an unread guide is due at once, with 0 TryGetGuide does
    // not offer it, and another value makes it wait until that guide has been read.
    MIRELO_READ(PiD);
    MIRELO_READ(Imgs);
}

#undef MIRELO_READ

}  // namespace Korvane::Config
