#pragma once
/// Resources by path without extension ("Config/ConfigBullet", "Prefab/UI/BattleView"), read through the
/// AssetFileSystem. Text and JSON are cached; other modules add their own typed caches on top of FindFile.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Engine {

class AssetFileSystem;

class Resources {
public:
    explicit Resources(const AssetFileSystem& fileSystem) : files(fileSystem) {}

    const AssetFileSystem& Files() const { return files; }

    /// The file a resource path names: "dir/name" matches "dir/name.<ext>" for the first extension given
    /// (in that order). Empty when there is none.
    std::string FindFile(const std::string& path, const std::vector<std::string>& extensions) const;

    /// Text files: .json, .txt, .tsv, .csv, .bytes (first found). A leading UTF-8 byte-order mark is kept.
    std::optional<std::string> LoadText(const std::string& path);
    /// Parsed JSON (a .json file), cached; nothing with a logged error naming the file when it does not parse.
    std::optional<Json> LoadJson(const std::string& path);
    /// The same, without a copy: the cached tree itself (null where LoadJson gives nothing). It stays valid
    /// for as long as it is held, across ClearCache.
    std::shared_ptr<const Json> LoadJsonShared(const std::string& path);
    /// A text resource (as LoadText finds it) parsed as JSON, cached beside the text: every caller gets the
    /// same tree until ClearCache. Null when there is no such text; a text that does not parse throws what
    /// ParseJson throws, and nothing is cached for it. Nothing is logged: the caller words its own message.
    std::shared_ptr<const Json> ParseText(const std::string& path);
    /// Resource paths (without extension) of the files directly in a folder, sorted by name.
    std::vector<std::string> ListFolder(const std::string& folder, const std::vector<std::string>& extensions = {}) const;

    void ClearCache();

    static std::string StripBom(std::string text);

private:
    const AssetFileSystem& files;
    std::map<std::string, std::string> textCache;
    std::map<std::string, std::shared_ptr<const Json>> jsonCache;
    std::map<std::string, std::shared_ptr<const Json>> parsedTextCache;
};

}  // namespace Engine
