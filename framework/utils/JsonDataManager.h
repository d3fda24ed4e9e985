#pragma once
/// JsonDataManager: JSON files in the streaming-assets folder, named without ".json".
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Json.h"

class JsonDataManager {
public:
    /// The single instance, created under Locker on first use.
    static JsonDataManager& GetInstance();
    static std::mutex Locker;

    /// Streaming-assets folder immediately followed by fileName and ".json" (no separator added).
    std::string JsonPath(const std::string& fileName) const;
    /// Writes data as indented JSON (atomically) and logs "保存成功"; false with a logged error on failure.
    bool SaveJson(const Engine::Json& data, const std::string& fileName) const;
    /// The parsed file; nothing with the error "读取文件不存在！" when it does not exist. A parse failure throws.
    std::optional<Engine::Json> ReadJson(const std::string& fileName) const;

private:
    JsonDataManager() = default;
};
