#pragma once
/// LIBFile: whole-file reads and writes by full path or under the persistent folder
/// (persistent-data folder + "/Documents/"). Writes are atomic.
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

class LIBFile {
public:
    using Reader = std::function<void(std::istream&)>;
    using Writer = std::function<void(std::ostream&)>;

    /// The persistent folder, created when missing (a failure to create it is ignored).
    static std::string GetLocalPersistentDataPath();

    static bool IsPersistentFileExit(const std::string& name);
    static bool IsLocalFileExit(const std::string& path);
    static void DeletePersistentFile(const std::string& name);
    static void DeleteLocalFile(const std::string& path);

    /// The file's bytes, or nothing when it does not exist.
    static std::optional<std::string> LoadLocalFile(const std::string& path);
    static std::optional<std::string> LoadPersistentFile(const std::string& fileName);
    /// False when the file does not exist; otherwise hands a stream over its bytes to onRead (when given).
    /// A failure inside is logged as an error and gives false.
    static bool LoadLocalFile(const std::string& path, const Reader& onRead);
    static bool LoadPersistentFile(const std::string& fileName, const Reader& onRead);

    /// Creates the folder path when missing, then writes bytes to path + fileName (no separator is added).
    /// Throws std::runtime_error when the write fails.
    static void SaveLocalFile(const std::string& path, const std::string& fileName, const std::string& bytes);
    /// Lets onWrite fill a memory stream, then saves it as above; a failure is logged as an error.
    static void SaveLocalFile(const std::string& path, const std::string& fileName, const Writer& onWrite);
    static void SavePersistentFile(const std::string& fileName, const std::string& bytes);
    static void SavePersistentFile(const std::string& fileName, const Writer& onWrite);
};
