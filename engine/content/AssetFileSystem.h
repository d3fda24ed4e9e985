#pragma once
/// The one file layer every asset read goes through. Today it reads a folder on disk; an Android build would
/// put a package reader behind the same calls. Paths are relative, "/"-separated, and may not leave the root.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class AssetFileSystem {
public:
    AssetFileSystem() = default;  ///< no content at all: every read fails
    explicit AssetFileSystem(std::string root);

    const std::string& Root() const { return root; }
    bool HasRoot() const { return !root.empty(); }

    /// Whole file, or nothing when it is missing, unreadable or the path is not a safe relative path.
    std::optional<std::string> ReadBytes(const std::string& relativePath) const;
    /// The first maxBytes of a file (all of a shorter one) and, in totalSize, the whole file's size; nothing
    /// where ReadBytes would give nothing.
    std::optional<std::string> ReadStart(const std::string& relativePath, size_t maxBytes, uint64_t& totalSize) const;
    bool Exists(const std::string& relativePath) const;
    bool IsDirectory(const std::string& relativePath) const;
    /// Names (not paths) of the entries of a folder, sorted; directories when directories is true, else files.
    std::vector<std::string> List(const std::string& relativePath, bool directories = false) const;
    /// Full path on disk for libraries that want a file name (fonts); empty when unsafe or not on disk.
    std::string NativePath(const std::string& relativePath) const;

    /// True for "a/b.json": no absolute path, no "..", no backslash, no empty segment.
    static bool IsSafeRelativePath(const std::string& path);

private:
    std::string root;
};

}  // namespace Engine
