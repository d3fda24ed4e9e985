/*
 * Finds files for extensionless resource paths and keeps their text and parsed JSON in three maps
 * keyed by that path. A load looks in its map first, then goes through FindFile and ReadBytes, and
 * stores the result on success; a failure is not remembered, so the next call tries the disk
 * again. JSON files and parsed text resources have separate maps because the same path can lead to
 * different files in the two searches.
 */
#include "engine/content/Resources.h"

#include <algorithm>

#include "engine/content/AssetFileSystem.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"

namespace Engine {

std::string Resources::StripBom(std::string text) {
    // The casts matter where char is signed: the byte 0xEF would then compare as -17 and not
    // match.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) const {
    for (const auto& ext : extensions) {
        std::string candidate = path + ext;
        // Extensions carry their own dot. A folder whose name happens to fit, such as "a.json", is
        // passed over and the next extension is tried.
        if (AssetFileSystem::IsSafeRelativePath(candidate) && files.Exists(candidate) && !files.IsDirectory(candidate))
            return candidate;
    }
    return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (auto it = textCache.find(path); it != textCache.end()) return it->second;
    const std::string file = FindFile(path, {".json", ".txt", ".tsv", ".csv", ".bytes"});
    if (file.empty()) return std::nullopt;
    auto bytes = files.ReadBytes(file);
    if (!bytes) return std::nullopt;
    textCache[path] = *bytes;
    return bytes;
}

std::optional<Json> Resources::LoadJson(const std::string& path) {
    if (std::shared_ptr<const Json> json = LoadJsonShared(path)) return *json;
    return std::nullopt;
}

std::shared_ptr<const Json> Resources::LoadJsonShared(const std::string& path) {
    if (auto it = jsonCache.find(path); it != jsonCache.end()) return it->second;
    const std::string file = FindFile(path, {".json"});
    if (file.empty()) return nullptr;
    auto bytes = files.ReadBytes(file);
    // A missing file returns null silently above; one that exists but cannot be read is logged.
    if (!bytes) {
        Log::Error("Cannot read " + file);
        return nullptr;
    }
    try {
        // Parsed in place past a byte-order mark: no copy of the text.
        std::string_view text = *bytes;
        if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        // A parse error leaves by exception before the cache is written, so a corrected file is
        // picked up by the next call.
        auto json = std::make_shared<const Json>(ParseJson(text));
        jsonCache[path] = json;
        return json;
    } catch (const Json::exception& ex) {  // a syntax error, or a number too big to hold (1e400)
        Log::Error("Bad JSON in " + file + ": " + ex.what());
        return nullptr;
    }
}

std::shared_ptr<const Json> Resources::ParseText(const std::string& path) {
    if (auto it = parsedTextCache.find(path); it != parsedTextCache.end()) return it->second;
    auto text = LoadText(path);
    if (!text) return nullptr;
    // LoadText has cached the text by now, so after a parse error a later call parses that same
    // text until ClearCache.
    auto json = std::make_shared<const Json>(ParseJson(StripBom(std::move(*text))));
    parsedTextCache[path] = json;
    return json;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, const std::vector<std::string>& extensions) const {
    std::string dir = folder;
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    std::vector<std::string> out;
    for (const auto& name : files.List(dir)) {
        const auto dot = name.rfind('.');
        // The last dot splits the name: "a.b.json" gives the stem "a.b" and the extension ".json".
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
        if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        std::string path = dir.empty() ? stem : dir + "/" + stem;
        // "a.json" and "a.txt" share the resource path "a", which is listed once.
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
    }
    return out;
}

void Resources::ClearCache() {
    textCache.clear();
    jsonCache.clear();
    parsedTextCache.clear();
}

}  // namespace Engine
