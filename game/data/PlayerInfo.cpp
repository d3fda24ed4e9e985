/*
 * Turns a PlayerInfo into ordered JSON and back, putting up with damaged fields on the way in.
 * PlayerInfoFromJson starts from a default record and passes its members through a FieldReader,
 * which leaves a scalar at its default when the value does not read; ReadBullet does the same for
 * a knapsack entry with a reader of its own. The readers share one caller-owned list of bad
 * fields, so an empty list afterwards means nothing had to be replaced or dropped. The key strings
 * in ToJson and in the reading functions must stay the same.
 */
#include "game/data/PlayerInfo.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/ConfigField.h"

namespace Korvane {

Engine::OrderedJson ToJson(const PlayerInfo& info) {
    Engine::OrderedJson j = Engine::OrderedJson::object();
    j["Rank"] = info.Rank;
    j["StageLevel"] = info.StageLevel;
    j["StageProgress"] = info.StageProgress;
    j["CP"] = info.CP;
    j["Hp"] = info.Hp;
    j["Atk"] = info.Atk;
    j["Coin"] = info.Coin;
    j["Diamond"] = info.Diamond;
    // An absent time is written as an explicit null, so the key is present in every record.
    j["LastOnlineTime"] = info.LastOnlineTime ? Engine::OrderedJson(*info.LastOnlineTime) : Engine::OrderedJson(nullptr);
    j["ReadGuide"] = info.ReadGuide;
    j["EnterLevelUp"] = info.EnterLevelUp;
    j["EnterReforge"] = info.EnterReforge;
    Engine::OrderedJson bullets = Engine::OrderedJson::array();
    for (const BulletInfo& b : info.BulletInKnapsack) {
        Engine::OrderedJson one = Engine::OrderedJson::object();
        one["Rank"] = b.Rank;
        one["ConfigId"] = b.ConfigId;
        one["EffectIds"] = b.EffectIds;
        bullets.push_back(std::move(one));
    }
    j["BulletInKnapsack"] = std::move(bullets);
    j["BulletInUsing"] = info.BulletInUsing;
    return j;
}

namespace {

// Reads one field at a time, noting the ones of the wrong kind instead of giving up on the record.
class FieldReader {
public:
    FieldReader(const Engine::Json& json, std::string prefix, std::vector<std::string>* badFields)
        : row(json), where(std::move(prefix)), bad(badFields) {}

    template <class T>
    void Read(const char* name, T& out) {
        try {
            // Read into a copy: a throw partway leaves out as it was.
            T value = out;
            Config::ReadField(row, name, value);
            out = std::move(value);
        } catch (const Config::ConfigFieldError& e) {
            Note(e.what());
        }
    }

    void ReadFlag(const char* name, bool& out) {
        const Engine::Json* v = Find(name);
        if (!v) return;
        // Numbers are not taken for flags: a 1 here is noted and out keeps its value.
        if (v->is_boolean()) out = v->get<bool>();
        else Note(std::string("field ") + name + ": wants true or false, got " + v->type_name());
    }

    /// A list of ids read item by item; a bad item becomes keepBadAs, or is dropped without it.
    void ReadIds(const char* name, std::vector<int>& out, std::optional<int> keepBadAs) {
        // A missing or null list is not an error, and out keeps what it had.
        const Engine::Json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) {
            Note(std::string("field ") + name + ": wants a list, got " + v->type_name());
            return;
        }
        // Cleared only once the value is known to be a list, so one of the wrong kind leaves out
        // untouched.
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            const std::string item = std::string(name) + "[" + std::to_string(i) + "]";
            try {
                int id = 0;
                Config::detail::ReadValue((*v)[i], item.c_str(), id);
                out.push_back(id);
            } catch (const Config::ConfigFieldError& e) {
                Note(e.what());
                if (keepBadAs) out.push_back(*keepBadAs);
            }
        }
    }

    // Treats an explicit null like a missing key. The pointer leads into the parsed JSON and lives
    // no longer than that.
    const Engine::Json* Find(const char* name) const {
        auto it = row.find(name);
        return it == row.end() || it->is_null() ? nullptr : &*it;
    }
    void Note(const std::string& what) {
        if (bad) bad->push_back(where + what);
    }

private:
    // Held by reference, so the JSON must outlive the reader.
    const Engine::Json& row;
    std::string where;  // "" for the record, "BulletInKnapsack[2] " for a bullet
    // May be null; notes are then dropped.
    std::vector<std::string>* bad;
};

BulletInfo ReadBullet(const Engine::Json& item, const std::string& where, std::vector<std::string>* bad) {
    BulletInfo b;
    if (!item.is_object()) {
        if (bad) bad->push_back(where + "wants an object, got " + item.type_name());
        // The entry is kept under a marker id instead of being skipped, so the bullets after it
        // keep their index.
        b.ConfigId = kUnreadableId;
        return b;
    }
    FieldReader r(item, where, bad);
    r.Read("Rank", b.Rank);
    r.Read("ConfigId", b.ConfigId);
    std::vector<int> effects;
    r.ReadIds("EffectIds", effects, kUnreadableId);
    b.EffectIds.assign(effects.begin(), effects.end());
    return b;
}

}  // namespace

// Throws only when the whole record is not an object; JsonRecorder::Load answers such a throw from
// its fromJson by moving the file aside.
PlayerInfo PlayerInfoFromJson(const Engine::Json& j, std::vector<std::string>* badFields) {
    if (!j.is_object()) throw std::runtime_error("the progress record must be a JSON object");
    PlayerInfo info;
    FieldReader r(j, "", badFields);
    r.Read("Rank", info.Rank);
    r.Read("StageLevel", info.StageLevel);
    r.Read("StageProgress", info.StageProgress);
    r.Read("CP", info.CP);
    r.Read("Hp", info.Hp);
    r.Read("Atk", info.Atk);
    r.Read("Coin", info.Coin);
    r.Read("Diamond", info.Diamond);
    r.Read("LastOnlineTime", info.LastOnlineTime);
    // A guide id that does not read is dropped, as its position carries no meaning here.
    r.ReadIds("ReadGuide", info.ReadGuide, std::nullopt);
    r.ReadFlag("EnterLevelUp", info.EnterLevelUp);
    r.ReadFlag("EnterReforge", info.EnterReforge);
    if (const Engine::Json* bullets = r.Find("BulletInKnapsack")) {
        if (!bullets->is_array()) {
            r.Note(std::string("field BulletInKnapsack: wants a list, got ") + bullets->type_name());
        } else {
            for (size_t i = 0; i < bullets->size(); ++i)
                info.BulletInKnapsack.push_back(
                    ReadBullet((*bullets)[i], "BulletInKnapsack[" + std::to_string(i) + "] ", badFields));
        }
    }
    // Bad ids stay as markers so the list keeps its length and order.
    r.ReadIds("BulletInUsing", info.BulletInUsing, kUnreadableId);
    return info;
}

}  // namespace Korvane
