#pragma once
/// FileUtils: files of the "StreamFile" folder under the persistent-data folder. The table parser reads its
/// fallback tables from here; such a file holds its lines joined by the separator "LineEnd".
#include <optional>
#include <string>
#include <vector>

class FileUtils {
public:
    /// The single instance, made on first use.
    static FileUtils& Instance();

    /// Persistent-data folder + "/StreamFile", created when missing.
    std::string GetFilePath() const;
    bool CheckFileExist(const std::string& name) const;
    /// Replaces the file with bytes (written atomically). False when name is unsafe or the write failed.
    bool CreateFile(const std::string& name, const std::string& bytes) const;
    void DeleteFile(const std::string& name) const;
    /// The pieces of the file between "LineEnd" separators, empty pieces dropped; nothing when it cannot be
    /// opened (or name would leave the folder).
    std::optional<std::vector<std::string>> LoadFile(const std::string& name) const;

    /// Splits text at every occurrence of separator, dropping empty pieces.
    static std::vector<std::string> SplitDropEmpty(const std::string& text, const std::string& separator);
};
