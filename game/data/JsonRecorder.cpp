#include "game/data/JsonRecorder.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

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

/// Full paths whose last load failed: their saves are refused until a load of them succeeds.
/// The flag tells whether a refused save has been logged yet.
std::mutex refusedMutex;
std::map<std::string, bool> refusedPaths;

void SetSavesRefused(const std::string& fullPath, bool refused) {
    std::lock_guard lock(refusedMutex);
    if (refused) refusedPaths[fullPath] = false;
    else refusedPaths.erase(fullPath);
}

bool AreSavesRefused(const std::string& fullPath, bool* firstRefusal = nullptr) {
    std::lock_guard lock(refusedMutex);
    auto it = refusedPaths.find(fullPath);
    if (it == refusedPaths.end()) return false;
    if (firstRefusal) *firstRefusal = !std::exchange(it->second, true);
    return true;
}

/// What this process last wrote to each full path, and the file's stamp just after: a save of the same bytes
/// over a file still as that write left it has nothing to do (the write was synced; the file holds them).
struct Written {
    std::string bytes;
    Engine::AtomicFile::StatResult::Stamp stamp;
};
std::mutex writtenMutex;
std::map<std::string, Written> writtenPaths;

bool StillAsWritten(const std::string& fullPath, const std::string& bytes) {
    Engine::AtomicFile::StatResult::Stamp stamp;
    {
        std::lock_guard lock(writtenMutex);
        auto it = writtenPaths.find(fullPath);
        if (it == writtenPaths.end() || it->second.bytes != bytes) return false;
        stamp = it->second.stamp;
    }
    const Engine::AtomicFile::StatResult now = Engine::AtomicFile::Stat(fullPath);
    return now.kind == Engine::AtomicFile::Kind::File && now.stamp == stamp;
}

void RememberWrite(const std::string& fullPath, std::string bytes) {
    const Engine::AtomicFile::StatResult now = Engine::AtomicFile::Stat(fullPath);
    std::lock_guard lock(writtenMutex);
    if (now.kind == Engine::AtomicFile::Kind::File) writtenPaths[fullPath] = {std::move(bytes), now.stamp};
    else writtenPaths.erase(fullPath);
}

void ForgetWrite(const std::string& fullPath) {
    std::lock_guard lock(writtenMutex);
    writtenPaths.erase(fullPath);
}

std::atomic<int> retryPauseMs{40};
constexpr int loadAttempts = 4;

/// One look at the file: its bytes when it was read whole, or what failed.
struct Attempt {
    JsonRecorder::LoadStatus status = JsonRecorder::LoadStatus::Failed;
    std::string bytes;
    std::string error;  ///< what failed, for the log: "cannot open: Input/output error"
};

Attempt TryRead(const std::string& folder, const std::string& path) {
    using Engine::AtomicFile;
    const AtomicFile::StatResult dir = AtomicFile::Stat(folder);
    if (dir.error) return {JsonRecorder::LoadStatus::Failed, {}, "cannot stat folder " + folder + ": " + std::strerror(dir.error)};
    if (dir.kind == AtomicFile::Kind::Missing) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        return {JsonRecorder::LoadStatus::Missing, {}, {}};
    }
    const AtomicFile::StatResult file = AtomicFile::Stat(path);
    if (file.error) return {JsonRecorder::LoadStatus::Failed, {}, std::string("cannot stat: ") + std::strerror(file.error)};
    if (file.kind == AtomicFile::Kind::Missing) return {JsonRecorder::LoadStatus::Missing, {}, {}};
    if (file.kind != AtomicFile::Kind::File) return {JsonRecorder::LoadStatus::Failed, {}, "is not a regular file"};
    AtomicFile::ReadResult read = AtomicFile::ReadWhole(path);
    // Gone between the stat and the open: as missing as a file can be.
    if (read.error == ENOENT) return {JsonRecorder::LoadStatus::Missing, {}, {}};
    if (!read.bytes) return {JsonRecorder::LoadStatus::Failed, {}, std::string("cannot read: ") + std::strerror(read.error)};
    return {JsonRecorder::LoadStatus::Loaded, std::move(*read.bytes), {}};
}
}  // namespace

std::string JsonRecorder::GetFullPath(const std::string& path) {
    std::string name = path;
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
    return (fs::path(InfosFolder()) / name).string();
}

bool JsonRecorder::SaveJson(const Engine::OrderedJson& json, const std::string& fileName, std::string* cause) {
    return SaveJsonTo(json, GetFullPath(fileName), fileName, cause);
}

bool JsonRecorder::SaveJsonTo(const Engine::OrderedJson& json, const std::string& path, const std::string& fileName,
                              std::string* cause) {
    if (bool first = false; AreSavesRefused(path, &first)) {
        if (first)  // once: a refused save comes after every change of the run
            Engine::Log::Error("JsonRecorder: not saving " + path + ": it could not be read at load, and a save would replace it");
        if (cause) *cause = "the saved file could not be read at start";
        return false;
    }
    std::string text;
    try {
        text = "\xEF\xBB\xBF" + json.dump(2) + "\n";
    } catch (const std::exception& e) {  // invalid UTF-8 in a text field
        Engine::Log::Error("JsonRecorder: cannot serialise " + fileName + ": " + e.what());
        if (cause) *cause = "invalid text in the progress";
        return false;
    }
    if (StillAsWritten(path, text)) {
        Engine::Log::Debug("JsonRecorder: " + path + " already holds this save");
        return true;
    }
    std::string error;
    if (!Engine::AtomicFile::Write(path, text, &error)) {
        ForgetWrite(path);
        Engine::Log::Error("JsonRecorder: cannot save " + fileName + ": " + error);
        // AtomicFile's messages end in the system's reason after the last ": "; the part before names a
        // temporary file that differs at every attempt.
        const size_t colon = error.rfind(": ");
        if (cause) *cause = colon == std::string::npos ? error : error.substr(colon + 2);
        return false;
    }
    RememberWrite(path, std::move(text));
    Engine::Log::Debug("JsonRecorder: saved " + path);
    return true;
}

std::optional<Engine::Json> JsonRecorder::LoadJson(const std::string& fileName, LoadStatus* status) {
    const std::string path = GetFullPath(fileName);
    auto finish = [&](LoadStatus result) -> std::optional<Engine::Json> {
        if (status) *status = result;
        SetSavesRefused(path, result == LoadStatus::Failed);
        return std::nullopt;
    };
    // A transient error (a full file table, a disk hiccup) must not pass for "no save": try again briefly.
    Attempt attempt;
    for (int i = 0; i < loadAttempts; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(retryPauseMs.load() * i));
        attempt = TryRead(InfosFolder(), path);
        if (attempt.status != LoadStatus::Failed) break;
        Engine::Log::Warning("JsonRecorder: " + path + " " + attempt.error + " (attempt " + std::to_string(i + 1) + " of " +
                             std::to_string(loadAttempts) + ")");
    }
    if (attempt.status == LoadStatus::Failed) {
        Engine::Log::Error("JsonRecorder: " + path + " " + attempt.error +
                           "; it is left as it is and nothing will be saved over it in this run");
        return finish(LoadStatus::Failed);
    }
    const int removed = Engine::AtomicFile::RemoveLeftovers(path);
    if (removed > 0)
        Engine::Log::Info("JsonRecorder: removed " + std::to_string(removed) + " unfinished save(s) of " + path);
    if (attempt.status == LoadStatus::Missing) return finish(LoadStatus::Missing);
    try {
        auto json = Engine::Json::parse(Engine::Resources::StripBom(std::move(attempt.bytes)));
        finish(LoadStatus::Loaded);
        return json;
    } catch (const Engine::Json::exception& e) {
        // A broken file that cannot be moved aside is kept from being overwritten as an unreadable one is.
        const bool kept = !MoveAside(path, std::string("is unusable (") + e.what() + ")").empty();
        return finish(kept ? LoadStatus::Broken : LoadStatus::Failed);
    }
}

bool JsonRecorder::SavesRefused(const std::string& fileName) { return AreSavesRefused(GetFullPath(fileName)); }

void JsonRecorder::SetRetryPauseMs(int ms) { retryPauseMs = ms < 0 ? 0 : ms; }

std::string JsonRecorder::MoveAside(const std::string& fullPath, const std::string& why, bool copy) {
    ForgetWrite(fullPath);  // whatever happens to the file now, the next save writes it out
    std::string target = fullPath + ".broken-" + UtcStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = fullPath + ".broken-" + UtcStamp() + "-" + std::to_string(n);
    std::string failure;
    if (copy) {
        fs::copy_file(fullPath, target, ec);
        if (ec) failure = ec.message();
    } else {
        Engine::AtomicFile::Rename(fullPath, target, &failure);
    }
    if (!failure.empty()) {
        Engine::Log::Error("JsonRecorder: " + fullPath + " " + why + " and could not be kept aside: " + failure);
        if (!copy) SetSavesRefused(fullPath, true);  // the new record would be written over it
        return {};
    }
    Engine::Log::Warning("JsonRecorder: " + fullPath + " " + why + "; kept as " + target);
    return target;
}

}  // namespace Korvane
