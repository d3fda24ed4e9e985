#pragma once
/// Persistent key-value settings (integers, floats, texts) kept in "settings.json" in the persistent-data folder,
/// written atomically after every change. Without a data folder they live in memory only, and so do they when
/// the file could not be read (a failed open or read is not an empty file: it is never written over).
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace Engine {

class SettingsStore {
public:
    explicit SettingsStore(std::string dataDir);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the file now; false (with a logged error) when it could not be written.
    bool Save() const;

    const std::string& FilePath() const { return filePath; }

private:
    void Load();
    using Value = std::variant<int, float, std::string>;
    mutable std::mutex mutex;      ///< guards values
    mutable std::mutex saveMutex;  ///< serialises the writes of the file
    bool readFailed = false;       ///< the file could not be read at start: never written over in this run
    mutable bool refusalLogged = false;
    std::string filePath;
    std::map<std::string, Value> values;
};

/// The current world's settings, as game code reads them.
namespace Settings {
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
bool HasKey(const std::string& key);
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
}  // namespace Settings

}  // namespace Engine
