#pragma once
/// JsonRecorder: records kept as JSON files in the "Infos" folder under the persistent-data folder. Files are
/// written atomically as indented JSON, UTF-8 with a byte-order mark; an unreadable file is moved aside
/// (never overwritten) before anyone writes a new one, and the original of a record repaired on load is kept
/// beside it the same way.
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace Korvane {

class JsonRecorder {
public:
    /// Persistent-data folder + "/Infos/" + path, with ".json" appended when missing.
    static std::string GetFullPath(const std::string& path);

    /// Writes the whole file; false on any failure (the old file is then untouched).
    static bool SaveJson(const Engine::OrderedJson& json, const std::string& fileName);
    template <class T>
    static bool Save(const T& obj, const std::string& fileName) {
        return SaveJson(ToJson(obj), fileName);
    }

    /// The parsed file; nothing when it is missing (the folder is created when that is missing too), or when
    /// it cannot be read or parsed, in which case it is first renamed to "<name>.broken-<UTC time>" with a
    /// warning so the player's data survives.
    static std::optional<Engine::Json> LoadJson(const std::string& fileName);
    /// As LoadJson, then read through fromJson (which throws on a value of the wrong kind: also moved aside).
    template <class T, class FromJson>
    static std::optional<T> Load(const std::string& fileName, FromJson fromJson) {
        auto json = LoadJson(fileName);
        if (!json) return std::nullopt;
        try {
            return fromJson(*json);
        } catch (const std::exception& e) {
            MoveAside(GetFullPath(fileName), std::string("is unusable (") + e.what() + ")");
            return std::nullopt;
        }
    }

    /// Keeps a file under a timestamped name beside it ("<name>.broken-<UTC time>") with a warning that says
    /// why ("is unusable (...)"): renamed, which frees the name for a new file, or with copy a copy, so the file
    /// stays until an atomic save replaces it. Returns the new path (empty on failure).
    static std::string MoveAside(const std::string& fullPath, const std::string& why, bool copy = false);
};

}  // namespace Korvane
