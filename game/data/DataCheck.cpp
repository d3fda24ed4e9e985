/*
 * Checks the game's content tables without playing and collects the faults as one list of problems
 * instead of stopping at the first. RunAndReport opens an assets folder, passes it to Run and
 * prints what comes back. Run loads all seven configuration lists through a Checker before it
 * tests a single row, because rows refer to ids in other lists. Checker gathers the problems and
 * asks an AssetIndex, filled once from the folder, whether named pictures and sounds exist. The
 * text grammars for colliders, act scripts, skills and effects are tested by the DataCheck
 * functions, which set their reason only when they refuse.
 */
#include "game/data/DataCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <map>
#include <set>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "framework/table/DeviceInfoTableItem.h"
#include "framework/table/DeviceTypeTableItem.h"
#include "framework/table/TableField.h"
#include "framework/table/TableHelp.h"
#include "framework/table/TableParser.h"
#include "framework/utils/LIBStringUtil.h"
#include "game/bullets/BulletSp.h"
#include "game/bullets/EffectText.h"
#include "game/data/ActScript.h"
#include "game/data/BulletConfig.h"
#include "game/data/BulletExEffConfig.h"
#include "game/data/ConfigField.h"
#include "game/data/ConfigLoader.h"
#include "game/data/GuideConfig.h"
#include "game/data/GuidePatterns.h"
#include "game/data/MonsterConfig.h"
#include "game/data/PCHpInfo.h"
#include "game/data/SpriteAssetCache.h"
#include "game/data/StageInfo.h"
#include "game/data/StatLvScaleInfo.h"
#include "game/utility/ColliderUtility.h"

namespace Korvane::Config {

namespace {

// Owned pieces: the messages below are built from them.
std::vector<std::string> SplitKeep(const std::string& text, char sep) {
    const auto pieces = LIBStringUtil::SplitKeepEmpty(text, sep);
    return {pieces.begin(), pieces.end()};
}

// The cast makes the limit print as a whole number; std::to_string on a floating value would add
// decimals to the messages.
std::string LimitText() { return std::to_string(static_cast<int64_t>(EffectNumberLimit)); }

// Searching backwards from position 0 can match only at the start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
// The size test must come first: the sizes are unsigned, and the subtraction would wrap when the
// ending is longer than the text. An empty ending matches any text.
bool EndsWith(const std::string& s, const std::string& e) {
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// The same five ids as DataCache::InitialEffectIds, listed a second time, so a change to one list
// has to be made in the other.
const std::vector<int> kStartingEffects = {2995, 2996, 2997, 2998, 2999};
const std::vector<int> kGuidesAskedFor = GuidePatterns::AllIds();

// Asset names of the content folder, looked at only when the folder in question exists.
class AssetIndex {
public:
    // Reads the folders once, so the lookups below work from memory. Atlases are stored under
    // SpriteAssetCache::AtlasKey, the form in which Run names them; two folders giving the same
    // key would leave only the later one.
    explicit AssetIndex(const Engine::AssetFileSystem& fs) : files(fs) {
        for (const auto& dir : fs.List("Art/Atlas", true)) atlases[SpriteAssetCache::AtlasKey(dir)] = Stems("Art/Atlas/" + dir);
        hasAtlasFolder = fs.IsDirectory("Art/Atlas");
        if (fs.IsDirectory("Art/Guide")) guides = Stems("Art/Guide");
        hasGuides = fs.IsDirectory("Art/Guide");
        hasBackgrounds = fs.IsDirectory("Art/BackGround");
        if (hasBackgrounds) backgrounds = Stems("Art/BackGround");
        for (const auto& s : Stems("Audio")) clips.insert(s);
    }

    /// Empty when fine or not checkable; otherwise why not.
    std::string Sprite(const std::string& atlasKey, const std::string& name) const {
        // An absent atlas folder or an unknown atlas counts as not checkable and passes. Once the
        // atlas is known, the name must match a file stem exactly, and an empty name gets no
        // exemption.
        if (!hasAtlasFolder) return {};
        auto it = atlases.find(atlasKey);
        if (it == atlases.end()) return {};  // that atlas is not drawn yet
        if (std::find(it->second.begin(), it->second.end(), name) != it->second.end()) return {};
        return "no sprite \"" + name + "\" in the atlas " + atlasKey;
    }
    bool HasAtlas(const std::string& key) const { return atlases.count(key) > 0; }
    // The pattern is only the end of a picture's name, so one pattern can be met by several
    // pictures: "_a" accepts both "x_a" and "y_a".
    std::string Guide(const std::string& pattern) const {
        if (!hasGuides) return {};
        for (const auto& g : guides)
            if (EndsWith(g, pattern)) return {};
        return "no guide picture under Art/Guide ends with \"" + pattern + "\"";
    }
    std::string Background(const std::string& scene) const {
        if (!hasBackgrounds) return {};
        if (std::find(backgrounds.begin(), backgrounds.end(), scene) != backgrounds.end()) return {};
        return "no background picture Art/BackGround/" + scene;
    }
    std::string BattleSound(const std::string& name) const {
        // With no clips listed nothing can be checked, and an empty name asks for no sound; both
        // pass.
        if (clips.empty() || name.empty()) return {};
        // The battle channel keeps the second and third parts of a name with three or more.
        auto parts = SplitKeep(name, '_');
        // "a_b_c" becomes "battle_b_c" and "a_b_c_d" does too, while "hit" becomes "battle_hit"
        // and "a_b" becomes "battle_a_b".
        const std::string clip = "battle_" + (parts.size() >= 3 ? parts[1] + "_" + parts[2] : name);
        if (clips.count(clip)) return {};
        return "no audio clip Audio/" + clip;
    }

private:
    // File names without their last extension, which is the form the tables use: "a.b.png" gives
    // "a.b", and a name without a dot stays whole.
    std::vector<std::string> Stems(const std::string& dir) const {
        std::vector<std::string> out;
        for (const auto& file : files.List(dir)) {
            // Side files would otherwise add false names: "x.png.meta.json" would be listed as
            // "x.png.meta".
            if (EndsWith(file, ".meta.json")) continue;
            const auto dot = file.rfind('.');
            out.push_back(dot == std::string::npos ? file : file.substr(0, dot));
        }
        return out;
    }
    // Held by reference, so the file system has to outlive the index. It is set before the
    // constructor body runs, which already needs it in Stems.
    const Engine::AssetFileSystem& files;
    std::map<std::string, std::vector<std::string>> atlases;
    std::vector<std::string> guides, backgrounds;
    std::set<std::string> clips;
    // Kept apart from the lists because an empty folder differs from an absent one: with Art/Guide
    // present but empty each wanted picture is reported, with no Art/Guide none is.
    bool hasAtlasFolder = false, hasGuides = false, hasBackgrounds = false;
};

// Gathers the problems of one run. The checks add to the list and carry on, so one faulty row
// doesn't hide the next. The Resources passed in must outlive it.
class Checker {
public:
    explicit Checker(Engine::Resources& r) : resources(r), assets(r.Files()) {}

    // Returns the rows that could be read, each with its position in the file counted from 1. A
    // faulty row is reported and left out, so the position is not the vector index: if row 2 of 3
    // fails, the result holds rows 1 and 3. When the whole list can't be loaded, that is one
    // problem with row 0 and the result is empty.
    template <class T>
    std::vector<std::pair<int, T>> Load() {
        const std::string name = ConfigLoader::ResourceName<T>();
        const std::string file = FileOf(name);
        std::vector<std::pair<int, T>> rows;
        Engine::Json array;
        try {
            array = ConfigLoader::LoadArray(resources, name);
        } catch (const std::exception& e) {
            Add(file, 0, "", e.what());
            return rows;
        }
        for (size_t i = 0; i < array.size(); ++i) {
            try {
                T row{};
                from_json(array[i], row);
                rows.emplace_back(static_cast<int>(i) + 1, std::move(row));
            } catch (const ConfigFieldError& e) {
                // Handlers are tried in order, so this one stays ahead of the general one, which
                // has no field name to pass on.
                Add(file, static_cast<int>(i) + 1, e.Field(), e.what());
            } catch (const std::exception& e) {
                Add(file, static_cast<int>(i) + 1, "", e.what());
            }
        }
        return rows;
    }

    // Row 0 means the problem belongs to the whole file, and an empty field means it belongs to no
    // single field; DataProblem::ToString leaves those parts out.
    void Add(std::string file, int row, std::string field, std::string message) {
        problems.push_back({std::move(file), row, std::move(field), std::move(message)});
    }

    template <class T>
    static std::string FileOf() {
        return FileOf(ConfigLoader::ResourceName<T>());
    }
    static std::string FileOf(const std::string& resource) { return resource + ".json"; }

    // Relies on emplace not replacing an existing entry, so each repeat is measured against the
    // first holder. Ids 7, 8, 7, 7 report rows 3 and 4, both as repeating row 1. The key has to
    // fit an int.
    template <class T, class Key>
    void Unique(const std::vector<std::pair<int, T>>& rows, const char* field, Key key) {
        std::map<int, int> seen;
        for (const auto& [row, r] : rows) {
            auto [it, fresh] = seen.emplace(key(r), row);
            if (!fresh)
                Add(FileOf<T>(), row, field,
                    std::to_string(key(r)) + " repeats row " + std::to_string(it->second) + " (the first row wins)");
        }
    }

    // The flag matters only for a blank text. An optional collider that is filled in must be
    // readable just like a required one.
    void Collider(const std::string& file, int row, const char* field, const std::string& text, bool required) {
        if (LIBStringUtil::Trim(text).empty()) {  // the game builds nothing for a blank text either
            if (required) Add(file, row, field, "no collider description");
            return;
        }
        std::string why;
        if (!DataCheck::IsValidCollider(text, why)) Add(file, row, field, "collider \"" + text + "\": " + why);
    }

    // Takes the answer of an AssetIndex lookup, where an empty text means there is nothing to
    // report.
    void Asset(const std::string& file, int row, const char* field, const std::string& why) {
        if (!why.empty()) Add(file, row, field, why);
    }

    // One name stands for two sprites: "x" needs both "x_normative" and "x_crt", and each one
    // missing is a problem of its own.
    void HitEffect(const std::string& file, int row, const std::string& atkFx) {
        if (atkFx.empty() || !assets.HasAtlas("EffectSprite")) return;
        for (const char* variant : {"_normative", "_crt"}) Asset(file, row, "AtkFx", assets.Sprite("EffectSprite", atkFx + variant));
    }

    // Reports at most one problem per table, since parsing ends at the first failure. It takes a
    // plain function pointer so that ParseTab can be passed for any item type.
    void TabTable(const std::string& name, bool (*parse)(const std::vector<std::string>&, std::string&)) {
        auto text = resources.LoadText(name);
        if (!text) {
            Add(name, 0, "", "table not found");
            return;
        }
        std::string error;
        if (!parse(UIFrameWork::TableParser::SplitResourceText(*text), error)) Add(name, 0, "", error);
    }

    Engine::Resources& resources;
    AssetIndex assets;
    std::vector<DataProblem> problems;
};

// Only whether parsing throws matters here; the parsed rows are dropped. The line count is tested
// first so that a table with just a header is refused with a clear reason.
template <class T>
bool ParseTab(const std::vector<std::string>& lines, std::string& error) {
    if (lines.size() < 2) {
        error = "fewer than two lines (a header and at least one row)";
        return false;
    }
    try {
        UIFrameWork::TableParser::ParseLines<T>("", lines);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

// File "A.json", row 3, field "Id" and message "bad" give "A.json row 3 field Id: bad"; with row 0
// and no field it is "A.json: bad".
std::string DataProblem::ToString() const {
    std::string s = file;
    if (row > 0) s += " row " + std::to_string(row);
    if (!field.empty()) s += " field " + field;
    return s + ": " + message;
}

bool DataCheck::IsValidCollider(const std::string& description, std::string& why) {
    // The reader the game builds colliders with: what it would leave out, the check refuses.
    return ColliderUtility::Read(description, why).has_value();
}

bool DataCheck::IsValidActScript(const std::string& script, std::string& why) {
    // The monster plays through a warning, but the table still breaks the grammar: the check names it.
    const ActScript::Parsed parsed = ActScript::Parse(script);
    // An error takes precedence over warnings, and of several warnings only the first is named.
    if (!parsed.Ok()) why = parsed.Error;
    else if (!parsed.Warnings.empty()) why = parsed.Warnings.front();
    return parsed.Ok() && parsed.Warnings.empty();
}

bool DataCheck::IsValidSkill(const std::string& skill, std::string& why) {
    // Read as BulletInfo reads it (names ignore letter case), but every item must be a number it can use.
    if (skill.empty()) return true;
    // The first item is the skill's name and the rest are its numbers; reading items[0] relies on
    // a text that isn't empty giving at least one item.
    const auto items = SplitEffectText(skill);
    const std::optional<BulletSp> sp = ParseBulletSp(items[0]);
    if (!sp) {
        why = "unknown skill \"" + std::string(items[0]) + "\"";
        return false;
    }
    // The count is a minimum. A skill needing two numbers fails with one and passes this step with
    // three, but the loop below then tests the third as well.
    const int needed = BulletSpValueCount(*sp);
    if (static_cast<int>(items.size()) - 1 < needed) {
        why = std::string(BulletSpName(*sp)) + " needs " + std::to_string(needed) + " number(s)";
        return false;
    }
    for (size_t i = 1; i < items.size(); ++i)
        if (!ParseEffectFloat(items[i])) {
            why = "\"" + std::string(items[i]) + "\" is not a number up to " + LimitText();
            return false;
        }
    return true;
}

bool DataCheck::IsValidEffect(const std::string& effect, std::string& why) {
    // The grammar of BulletInfo::ApplyEffect, with its number readers: a number the battle would drop (not
    // a float, or past the effect limit) fails here.
    if (effect.empty()) return true;
    // Item 0 is the key and arguments start at item 1, so the numbers passed to the helpers below
    // are argument positions.
    const auto items = SplitEffectText(effect);
    const std::string key(items[0]);
    const size_t args = items.size() - 1;
    // The bounds test comes first, so a missing argument fails in the same way as an unreadable
    // one.
    auto number = [&](size_t i) { return i < items.size() && ParseEffectFloat(items[i]).has_value(); };
    auto integer = [&](size_t i) { return i < items.size() && ParseEffectInt(items[i]).has_value(); };
    // Returns false so that a branch can set the reason and refuse in one expression.
    auto fail = [&](const std::string& text) {
        why = "\"" + effect + "\": " + text;
        return false;
    };
    auto failNumber = [&](const std::string& text) { return fail(text + " (numbers up to " + LimitText() + ")"); };
    if (key == "exDmg" || StartsWith(key, "crt") || key == "exDmgByEnemyHpLost")
        return number(1) ? true : failNumber(key + " needs a number");
    if (key == "weightMod") return integer(1) && number(2) ? true : failNumber("weightMod needs a whole number and a number");
    // These keys are built from parts: a prefix, possibly "All", and an ending. "Cri" is accepted
    // as an ending for "stock" but not for "fin".
    if (StartsWith(key, "fin") || StartsWith(key, "stock")) {
        const bool fin = StartsWith(key, "fin");
        const bool known = EndsWith(key, "Shld") || EndsWith(key, "Dmg") || (!fin && EndsWith(key, "Cri"));
        if (!known) return fail(key + " ends with none of " + std::string(fin ? "Shld, Dmg" : "Shld, Dmg, Cri"));
        // "All" replaces the count, so "finAllDmg" can do with a single number, while "finDmg"
        // needs a whole count as its first argument.
        const bool all = key.find("All") != std::string::npos;
        if (!all && !integer(1)) return failNumber(key + " needs a whole count first (or \"All\" in the key)");
        // The amount is taken from the last item. Without the args test, a key standing alone
        // would itself be read as that item.
        return args >= 1 && number(items.size() - 1) ? true : failNumber(key + " needs a number last");
    }
    if (key == "exDmgAtLowHp") return number(1) && number(2) ? true : failNumber("exDmgAtLowHp needs two numbers");
    if (key == "addExCP") return integer(1) ? true : failNumber("addExCP needs a whole number");
    // A key added to the battle needs a branch above as well, or each row using it is reported
    // here.
    return fail("unknown effect key \"" + key + "\"");
}

// The problems come out in the order of the checks. A list that failed to load is treated as
// empty, so one broken file can also bring reports of missing ids from the lists that refer to it.
std::vector<DataProblem> DataCheck::Run(Engine::Resources& resources) {
    Checker c(resources);
    const auto bullets = c.Load<BulletConfig>();
    const auto effects = c.Load<BulletExEffConfig>();
    const auto monsters = c.Load<MonsterConfig>();
    const auto ranks = c.Load<PCHpInfo>();
    const auto stages = c.Load<StageInfo>();
    const auto scales = c.Load<StatLvScaleInfo>();
    const auto guides = c.Load<GuideConfig>();

    // Built only from rows that loaded: a monster row that can't be read also makes the stages
    // naming its Id report it as missing.
    std::set<int> monsterIds, stageIds, stageLevels, scaleLevels, guideIds, effectIds;
    for (const auto& [row, m] : monsters) monsterIds.insert(m.Id);
    for (const auto& [row, s] : stages) stageIds.insert(s.Id), stageLevels.insert(s.Level);
    for (const auto& [row, s] : scales) scaleLevels.insert(s.Level);
    for (const auto& [row, g] : guides) guideIds.insert(g.ID);
    for (const auto& [row, e] : effects) effectIds.insert(e.Id);
    // Shared by the checks below. It may still hold an earlier reason, so it is read only right
    // after a check has returned false.
    std::string why;

    const std::string bulletFile = Checker::FileOf<BulletConfig>();
    c.Unique(bullets, "Id", [](const BulletConfig& b) { return b.Id; });
    for (const auto& [row, b] : bullets) {
        if (b.Weight < 1 || b.Weight > 5) c.Add(bulletFile, row, "Weight", "must be 1 to 5, not " + std::to_string(b.Weight));
        // The pairs hold pointers, so the lists aren't copied for the test.
        for (auto [field, list] : {std::pair{"Atk", &b.Atk}, std::pair{"ExAtk", &b.ExAtk}, std::pair{"CoinCost", &b.CoinCost}})
            if (list->size() != 3) c.Add(bulletFile, row, field, "needs 3 coefficients, has " + std::to_string(list->size()));
        // The comparison is written as a negated "<=" so that a NaN, for which every ordered
        // comparison is false, is reported too.
        for (float k : b.CoinCost)  // the price is taken in whole coins of a 32-bit int
            if (!(std::fabs(k) <= static_cast<float>(std::numeric_limits<int32_t>::max())))
                c.Add(bulletFile, row, "CoinCost", "coefficient " + std::to_string(k) + " is past the 32-bit range");
        c.Collider(bulletFile, row, "Collision", b.Collision, true);
        if (!DataCheck::IsValidSkill(b.SpSkill, why)) c.Add(bulletFile, row, "SpSkill", why);
        // This refers to a stage by Id, not by Level, and 0 passes without a lookup.
        if (b.UnlockStage != 0 && !stageIds.count(b.UnlockStage))
            c.Add(bulletFile, row, "UnlockStage", "no stage has Id " + std::to_string(b.UnlockStage));
        c.Asset(bulletFile, row, "Res", c.assets.Sprite("BulletSprite", b.Res));
        c.Asset(bulletFile, row, "Icon", c.assets.Sprite("BulletIcon", b.Icon));
        c.HitEffect(bulletFile, row, b.AtkFx);
        c.Asset(bulletFile, row, "AtkSFx", c.assets.BattleSound(b.AtkSFx));
    }

    const std::string effectFile = Checker::FileOf<BulletExEffConfig>();
    c.Unique(effects, "Id", [](const BulletExEffConfig& e) { return e.Id; });
    for (const auto& [row, e] : effects) {
        if (e.Rarity < 1 || e.Rarity > 5) c.Add(effectFile, row, "Rarity", "must be 1 to 5, not " + std::to_string(e.Rarity));
        if (e.Weight < 0) c.Add(effectFile, row, "Weight", "must not be negative");
        if (!DataCheck::IsValidEffect(e.Effect, why)) c.Add(effectFile, row, "Effect", why);
    }
    // There is no row to blame for something absent, so these are reported against the file with
    // row 0.
    for (int id : kStartingEffects)
        if (!effectIds.count(id)) c.Add(effectFile, 0, "Id", "missing starting effect " + std::to_string(id));

    const std::string monsterFile = Checker::FileOf<MonsterConfig>();
    c.Unique(monsters, "Id", [](const MonsterConfig& m) { return m.Id; });
    for (const auto& [row, m] : monsters) {
        if (m.Hp <= 0) c.Add(monsterFile, row, "Hp", "must be above 0");
        if (!DataCheck::IsValidActScript(m.Act, why)) c.Add(monsterFile, row, "Act", why);
        c.Collider(monsterFile, row, "NormalColl1", m.NormalColl1, true);
        // The only collider that may be left blank.
        c.Collider(monsterFile, row, "NormalColl2", m.NormalColl2, false);
        c.Collider(monsterFile, row, "CrtColl", m.CrtColl, true);
        if (m.AtkAnim.empty()) c.Add(monsterFile, row, "AtkAnim", "no attack animation state");
        c.Asset(monsterFile, row, "Res", c.assets.Sprite("MonsterSprite", m.Res));
        c.HitEffect(monsterFile, row, m.AtkFx);
        c.Asset(monsterFile, row, "AtkSFx", c.assets.BattleSound(m.AtkSFx));
    }

    // Comparing Level with the row position catches gaps, repeats and wrong order at once, so
    // Unique isn't needed. Row 4 holding Level 5 is reported, and an unreadable row doesn't shift
    // the ones after it.
    const std::string rankFile = Checker::FileOf<PCHpInfo>();
    for (const auto& [row, r] : ranks) {
        // Rank n is found by Level n, and the row count is the highest rank.
        if (r.Level != row) c.Add(rankFile, row, "Level", "row " + std::to_string(row) + " must hold Level " + std::to_string(row));
        if (r.Hp <= 0) c.Add(rankFile, row, "Hp", "must be above 0");
        if (r.Cost < 0) c.Add(rankFile, row, "Cost", "must not be negative");
    }
    if (ranks.empty()) c.Add(rankFile, 0, "", "no player ranks");

    const std::string stageFile = Checker::FileOf<StageInfo>();
    c.Unique(stages, "Id", [](const StageInfo& s) { return s.Id; });
    // Both keys must be unique on their own: bullets refer to a stage by Id, while the scaling
    // rows and the player's progress go by Level.
    c.Unique(stages, "Level", [](const StageInfo& s) { return s.Level; });
    for (const auto& [row, s] : stages) {
        if (s.Level < 1) c.Add(stageFile, row, "Level", "stage numbers start at 1");
        if (s.Monsters.empty()) c.Add(stageFile, row, "Monsters", "a stage needs at least one monster");
        // A stage may name the same monster more than once; an unknown Id is then reported for
        // each mention.
        for (int id : s.Monsters)
            if (!monsterIds.count(id)) c.Add(stageFile, row, "Monsters", "no monster has Id " + std::to_string(id));
        for (auto [field, v] : {std::pair{"BattleGold", s.BattleGold}, std::pair{"StageDia", s.StageDia},
                                std::pair{"GoldDaily", s.GoldDaily}, std::pair{"DiaDaily", s.DiaDaily}})
            if (v < 0) c.Add(stageFile, row, field, "must not be negative");
        // The path test comes before the picture lookup, so a scene pointing outside the folder
        // gives one problem and not two. An empty scene passes.
        if (!s.Scene.empty() && !Engine::AssetFileSystem::IsSafeRelativePath("Art/BackGround/" + s.Scene))
            c.Add(stageFile, row, "Scene", "\"" + s.Scene + "\" would leave the assets folder");
        else if (!s.Scene.empty())
            c.Asset(stageFile, row, "Scene", c.assets.Background(s.Scene));
        // Reported against the scaling table, because that is where the row has to be added.
        if (!scaleLevels.count(s.Level))
            c.Add(Checker::FileOf<StatLvScaleInfo>(), 0, "Level", "no scaling row for stage Level " + std::to_string(s.Level));
    }
    // Levels must run from 1 to the number of loaded stages without a gap. Three stages with
    // Levels 1, 2 and 4 report Level 3 as missing; the 4 itself isn't named.
    for (int level = 1; level <= static_cast<int>(stages.size()); ++level)
        if (!stageLevels.count(level)) c.Add(stageFile, 0, "Level", "no stage has Level " + std::to_string(level));

    const std::string scaleFile = Checker::FileOf<StatLvScaleInfo>();
    for (const auto& [row, s] : scales) {
        if (s.HpScale <= 0) c.Add(scaleFile, row, "HpScale", "must be above 0");
        if (s.AtkScale <= 0) c.Add(scaleFile, row, "AtkScale", "must be above 0");
    }

    const std::string guideFile = Checker::FileOf<GuideConfig>();
    c.Unique(guides, "ID", [](const GuideConfig& g) { return g.ID; });
    for (const auto& [row, g] : guides) {
        // An absent PiD and a PiD of 0 both pass. The optional is tested before it is read.
        if (g.PiD && *g.PiD != 0 && !guideIds.count(*g.PiD))
            c.Add(guideFile, row, "PiD", "no guide has ID " + std::to_string(*g.PiD));
        if (g.Imgs.empty()) c.Add(guideFile, row, "Imgs", "a guide needs at least one picture");
        // Each entry is matched as the end of a picture's name, not as a full name.
        for (const auto& img : g.Imgs) c.Asset(guideFile, row, "Imgs", c.assets.Guide(img));
    }
    // These ids come from GuidePatterns, so a guide the code asks for is missed here even when no
    // row refers to it.
    for (int id : kGuidesAskedFor)
        if (!guideIds.count(id)) c.Add(guideFile, 0, "ID", "missing guide " + std::to_string(id) + " that the game shows");

    c.TabTable("table/deviceInfo", &ParseTab<UIFrameWork::DeviceInfoTableItem>);
    c.TabTable("table/deviceType", &ParseTab<UIFrameWork::DeviceTypeTableItem>);

    // Both languages must parse and carry the same text ids.
    std::map<std::string, std::set<std::string>> keys;
    // An entry in keys appears only when an id is inserted, so a file that is absent, unreadable
    // or without ids leaves none.
    for (const char* lang : {"Localization/Chinese", "Localization/English"}) {
        auto text = resources.LoadText(lang);
        if (!text) {
            c.Add(std::string(lang) + ".json", 0, "", "language file not found");
            continue;
        }
        try {
            const auto json = Engine::Json::parse(Engine::Resources::StripBom(*text));
            // Thrown inside the try so that a wrong top-level type is reported by the same handler
            // as a parse error.
            if (!json.is_object()) throw std::runtime_error("must be a JSON object of text ids");
            for (const auto& [k, v] : json.items()) {
                // The id is still recorded when its value is not a text, so the other language
                // isn't blamed for having an id this one lacks.
                if (!v.is_string()) c.Add(std::string(lang) + ".json", 0, k, "must be a text");
                keys[lang].insert(k);
            }
        } catch (const std::exception& e) {
            c.Add(std::string(lang) + ".json", 0, "", e.what());
        }
    }
    // Compared only when both files gave ids; otherwise one unreadable file would have each id of
    // the other reported as missing.
    if (keys.size() == 2) {
        // Runs in both directions, and the problem goes to the file lacking the id: one found only
        // in Chinese is reported for English.json.
        for (auto [a, b] : {std::pair{"Localization/Chinese", "Localization/English"},
                            std::pair{"Localization/English", "Localization/Chinese"}})
            for (const auto& k : keys[a])
                if (!keys[b].count(k)) c.Add(std::string(b) + ".json", 0, k, std::string("text id missing (") + a + " has it)");
    }
    return c.problems;
}

// Returns 0 when there are no problems and 1 otherwise, which suits a process exit code. The
// stream stays open and belongs to the caller.
int DataCheck::RunAndReport(const std::string& assetsRoot, std::FILE* out) {
    // Declared before the resources built on it, so it is destroyed after them.
    Engine::AssetFileSystem files(assetsRoot);
    Engine::Resources resources(files);
    const auto problems = Run(resources);
    // The text is passed as an argument and not as the format, so a percent sign in a message
    // prints as it is.
    for (const auto& p : problems) std::fprintf(out, "%s\n", p.ToString().c_str());
    if (problems.empty()) std::fprintf(out, "data check: every table of %s is sound\n", assetsRoot.c_str());
    else std::fprintf(out, "data check: %zu problem(s) in %s\n", problems.size(), assetsRoot.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace Korvane::Config
