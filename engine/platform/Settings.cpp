/*
 * Keeps typed settings in a map and mirrors the whole map to a JSON file. The constructor loads
 * the file once; afterwards getters read memory alone, while setters and deletes change the map
 * and then call Save. One lock covers the map, the other lets one save at a time take its snapshot
 * and write it; where both are held, saveMutex comes first.
 */
#include "engine/platform/Settings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/content/JsonRead.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"

namespace Engine {

// An empty dataDir leaves filePath empty, which is how Save knows there is nothing to write. Load
// takes no lock because no other thread can reach the store before it is constructed.
SettingsStore::SettingsStore(std::string dataDir) {
    if (dataDir.empty()) return;
    filePath = (std::filesystem::path(dataDir) / "settings.json").string();
    Load();
}

void SettingsStore::Load() {
    AtomicFile::RemoveLeftovers(filePath);  // unfinished saves of a run that was killed
    // A failed open or read (EIO, EMFILE...) is not "no settings": tried again, then the file is left alone.
    AtomicFile::ReadResult read = AtomicFile::ReadWhole(filePath);
    // Up to three reads in all, made back to back. ENOENT and ENOTDIR end the loop at once, since
    // they mean that there is no file.
    for (int attempt = 1; !read.bytes && read.error != ENOENT && read.error != ENOTDIR && attempt < 3; ++attempt)
        read = AtomicFile::ReadWhole(filePath);
    if (!read.bytes) {
        if (read.error == ENOENT || read.error == ENOTDIR) return;
        readFailed = true;
        Log::Error("Settings file " + filePath + " cannot be read (" + std::strerror(read.error) +
                   "); this run keeps its settings in memory and does not write over the file");
        return;
    }
    const std::optional<std::string> text = std::move(read.bytes);
    try {
        const Json json = Json::parse(*text);
        for (auto& [key, entry] : json.items()) {
            // One bad entry reads as missing; the rest of the file is kept.
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            auto v = entry.is_object() ? entry.find("value") : entry.end();
            // For an entry that is not an object, such as a bare 5, both iterators equal
            // entry.end(), so it is dropped here before type is dereferenced.
            if (type == entry.end() || v == entry.end() || !type->is_string()) {
                Log::Warning("Settings file " + filePath + ": entry \"" + key + "\" has no type and value; left out");
                continue;
            }
            const std::string& kind = type->get_ref<const std::string&>();
            // The stored kind must match the value: type "int" with value 2.5 fails
            // is_number_integer, matches no later branch and ends in the warning. An unknown kind
            // ends there too.
            if (kind == "int" && v->is_number_integer() && JsonRead::Int(*v)) values[key] = *JsonRead::Int(*v);
            else if (kind == "float" && JsonRead::Float(*v)) values[key] = *JsonRead::Float(*v);
            else if (kind == "string" && v->is_string()) values[key] = v->get<std::string>();
            else Log::Warning("Settings file " + filePath + ": entry \"" + key + "\" is not a usable " + kind + "; left out");
        }
    } catch (const Json::exception& ex) {
        // Kept aside rather than overwritten: the player may want it back.
        const std::string aside = filePath + ".corrupt";
        std::error_code ec;
        // readFailed stays false on this path, so later saves still write to filePath.
        std::filesystem::rename(filePath, aside, ec);
        Log::Error("Settings file " + filePath + " is unreadable (" + ex.what() + "); moved to " + aside);
    }
}

bool SettingsStore::Save() const {
    if (filePath.empty()) return true;
    // One save at a time, each writing the values as they are when its turn comes: saves from several
    // threads then land in order, and the last one on disk holds every change made before it.
    std::lock_guard saving(saveMutex);
    if (readFailed) {
        // Setters save on each change, so the refusal is logged once per store. The flag is
        // guarded by saveMutex.
        if (!refusalLogged) Log::Error("Settings not saved: " + filePath + " could not be read at start");
        refusalLogged = true;
        return false;
    }
    Json json = Json::object();
    {
        // The map is locked only while the snapshot is built; the slow write below runs without
        // this lock, so getters do not wait for the disk.
        std::lock_guard lock(mutex);
        for (auto& [key, value] : values) {
            if (auto* i = std::get_if<int>(&value)) json[key] = {{"type", "int"}, {"value", *i}};
            else if (auto* f = std::get_if<float>(&value)) json[key] = {{"type", "float"}, {"value", *f}};
            else json[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    std::string error;
    if (!AtomicFile::Write(filePath, json.dump(2) + "\n", &error)) {
        Log::Error("Cannot save settings: " + error);
        return false;
    }
    return true;
}

// A missing key and a key of another type both give defaultValue. Nothing is converted: after
// SetFloat("Speed", 2), GetInt("Speed", 7) returns 7.
int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.count(key) > 0;
}

// The inner scope releases mutex before Save locks it again; std::mutex is not recursive, so
// holding it would deadlock. After a failed write the value stays in memory and goes out with the
// next save that succeeds.
void SettingsStore::SetInt(const std::string& key, int value) {
    { std::lock_guard lock(mutex); values[key] = value; }
    Save();
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    { std::lock_guard lock(mutex); values[key] = value; }
    Save();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    { std::lock_guard lock(mutex); values[key] = value; }
    Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
    { std::lock_guard lock(mutex); values.erase(key); }
    Save();
}

// Rewrites the file as an empty object instead of removing it.
void SettingsStore::DeleteAll() {
    { std::lock_guard lock(mutex); values.clear(); }
    Save();
}

namespace Settings {
// Each call looks the current world up again, so no store is kept between calls.
int GetInt(const std::string& key, int d) { return World::Current().Settings().GetInt(key, d); }
float GetFloat(const std::string& key, float d) { return World::Current().Settings().GetFloat(key, d); }
std::string GetString(const std::string& key, const std::string& d) { return World::Current().Settings().GetString(key, d); }
bool HasKey(const std::string& key) { return World::Current().Settings().HasKey(key); }
void SetInt(const std::string& key, int v) { World::Current().Settings().SetInt(key, v); }
void SetFloat(const std::string& key, float v) { World::Current().Settings().SetFloat(key, v); }
void SetString(const std::string& key, const std::string& v) { World::Current().Settings().SetString(key, v); }
void DeleteKey(const std::string& key) { World::Current().Settings().DeleteKey(key); }
}  // namespace Settings

}  // namespace Engine
