#pragma once
/// JsonRecorder: records kept as JSON files in the "Infos" folder under the persistent-data folder. Files are
/// written atomically as indented JSON, UTF-8 with a byte-order mark. A file that does not parse is moved
/// aside (never overwritten) before anyone writes a new one, and the original of a record repaired on load is
/// kept beside it the same way; a file the disk would not give back is left alone and never written over.
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace Korvane {

class JsonRecorder {
public:
    /// Persistent-data folder + "/Infos/" + path, with ".json" appended when missing.
    static std::string GetFullPath(const std::string& path);

    /// Writes the whole file; false on any failure (the old file is then untouched), and while the last load
    /// of this file failed (see LoadJson). On false, cause (when given) is what went wrong in a few words, without
    /// the path ("Read-only file system", "No space left on device"): the same words for the same trouble.
    static bool SaveJson(const Engine::OrderedJson& json, const std::string& fileName, std::string* cause = nullptr);
    /// As SaveJson, to a full path made beforehand (GetFullPath reads the world's data folder): safe on any
    /// thread. name stands for the file in the log.
    static bool SaveJsonTo(const Engine::OrderedJson& json, const std::string& fullPath, const std::string& name,
                           std::string* cause = nullptr);
    template <class T>
    static bool Save(const T& obj, const std::string& fileName, std::string* cause = nullptr) {
        return SaveJson(ToJson(obj), fileName, cause);
    }

    /// How a load ended. Only a file read whole that does not parse is Broken; a stat, open or read that
    /// failed (EIO, EMFILE, EACCES...) even after a few retries is Failed, and leaves the file where it is.
    enum class LoadStatus { Loaded, Missing, Broken, Failed };

    /// The parsed file; nothing when it is missing (the folder is created when that is missing too), when it
    /// is broken, in which case it is first renamed to "<name>.broken-<UTC time>" with a warning so the
    /// player's data survives, or when it could not be read. A load that failed so logs an error naming the
    /// file and the error, and refuses every save of that file until a later load of it succeeds: a new
    /// record must never be written over one the game could not read. Leftover temporary files of a save
    /// that was killed are removed first. status (when given) says which of these it was.
    static std::optional<Engine::Json> LoadJson(const std::string& fileName, LoadStatus* status = nullptr);
    /// As LoadJson, then read through fromJson (which throws on a value of the wrong kind: also moved aside).
    template <class T, class FromJson>
    static std::optional<T> Load(const std::string& fileName, FromJson fromJson, LoadStatus* status = nullptr) {
        auto json = LoadJson(fileName, status);
        if (!json) return std::nullopt;
        try {
            return fromJson(*json);
        } catch (const std::exception& e) {
            const bool kept = !MoveAside(GetFullPath(fileName), std::string("is unusable (") + e.what() + ")").empty();
            if (status) *status = kept ? LoadStatus::Broken : LoadStatus::Failed;
            return std::nullopt;
        }
    }

    /// Keeps a file under a timestamped name beside it ("<name>.broken-<UTC time>") with a warning that says
    /// why ("is unusable (...)"): renamed, which frees the name for a new file, or with copy a copy, so the file
    /// stays until an atomic save replaces it. Returns the new path (empty on failure; a file that could not
    /// be renamed then refuses saves, as after a failed load).
    static std::string MoveAside(const std::string& fullPath, const std::string& why, bool copy = false);

    /// Whether saves of fileName are refused because its last load failed.
    static bool SavesRefused(const std::string& fileName);

    /// Test seam: the pauses between the load attempts of a file that cannot be read (the default waits
    /// briefly; tests pass zero).
    static void SetRetryPauseMs(int ms);
};

}  // namespace Korvane
