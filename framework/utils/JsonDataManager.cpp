/*
 * Loads and stores whole JSON documents, with one path rule shared by both directions so that a
 * saved name can be read back unchanged. Failures of the file access are logged and returned as
 * false or nothing.
 */
#include "framework/utils/JsonDataManager.h"

#include <filesystem>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

std::mutex JsonDataManager::Locker;

JsonDataManager& JsonDataManager::GetInstance() {
    // The constructor is private, so std::make_unique could not reach it. Locker covers only this
    // creation step; saving and reading do not take it.
    static std::unique_ptr<JsonDataManager> instance;
    std::lock_guard lock(Locker);
    if (!instance) instance.reset(new JsonDataManager());
    return *instance;
}

std::string JsonDataManager::JsonPath(const std::string& fileName) const {
    return Engine::Application::StreamingAssetsPath() + fileName + ".json";
}

bool JsonDataManager::SaveJson(const Engine::Json& data, const std::string& fileName) const {
    std::string error;
    if (!Engine::AtomicFile::Write(JsonPath(fileName), data.dump(4), &error)) {
        Engine::Log::Error("JsonDataManager: cannot write " + fileName + ": " + error);
        return false;
    }
    Engine::Log::Info("保存成功");
    return true;
}

std::optional<Engine::Json> JsonDataManager::ReadJson(const std::string& fileName) const {
    const std::string path = JsonPath(fileName);
    std::error_code ec;
    // The error_code overload makes a failed lookup count as "no file" rather than throw. A file
    // that exists but cannot be read ends in the same branch below.
    auto bytes = std::filesystem::is_regular_file(path, ec) ? Engine::AtomicFile::Read(path) : std::nullopt;
    if (!bytes) {
        Engine::Log::Error("读取文件不存在！");
        return std::nullopt;
    }
    return Engine::Json::parse(Engine::Resources::StripBom(std::move(*bytes)));
}
