#include "game/data/JsonRecorder.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace Korvane {

namespace {
std::string InfosFolder() { return (fs::path(Engine::Application::PersistentDataPath()) / "Infos").string(); }

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

std::string JsonRecorder::GetFullPath(const std::string& path) {
    std::string name = path;
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
    return (fs::path(InfosFolder()) / name).string();
}

bool JsonRecorder::SaveJson(const Engine::OrderedJson& json, const std::string& fileName) {
    std::string text;
    try {
        text = "\xEF\xBB\xBF" + json.dump(2) + "\n";
    } catch (const std::exception& e) {  // invalid UTF-8 in a text field
        Engine::Log::Error("JsonRecorder: cannot serialise " + fileName + ": " + e.what());
        return false;
    }
    std::string error;
    if (!Engine::AtomicFile::Write(GetFullPath(fileName), text, &error)) {
        Engine::Log::Error("JsonRecorder: cannot save " + fileName + ": " + error);
        return false;
    }
    return true;
}

std::optional<Engine::Json> JsonRecorder::LoadJson(const std::string& fileName) {
    std::error_code ec;
    if (!fs::is_directory(InfosFolder(), ec)) {
        fs::create_directories(InfosFolder(), ec);
        return std::nullopt;
    }
    const std::string path = GetFullPath(fileName);
    if (!fs::exists(path, ec)) return std::nullopt;
    auto bytes = Engine::AtomicFile::Read(path);
    if (!bytes) {
        MoveAside(path, "is unusable (cannot be read)");
        return std::nullopt;
    }
    try {
        return Engine::Json::parse(Engine::Resources::StripBom(std::move(*bytes)));
    } catch (const Engine::Json::exception& e) {
        MoveAside(path, std::string("is unusable (") + e.what() + ")");
        return std::nullopt;
    }
}

std::string JsonRecorder::MoveAside(const std::string& fullPath, const std::string& why, bool copy) {
    std::string target = fullPath + ".broken-" + UtcStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = fullPath + ".broken-" + UtcStamp() + "-" + std::to_string(n);
    if (copy) fs::copy_file(fullPath, target, ec);
    else fs::rename(fullPath, target, ec);
    if (ec) {
        Engine::Log::Error("JsonRecorder: " + fullPath + " " + why + " and could not be kept aside: " + ec.message());
        return {};
    }
    Engine::Log::Warning("JsonRecorder: " + fullPath + " " + why + "; kept as " + target);
    return target;
}

}  // namespace Korvane
