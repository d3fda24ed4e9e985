/*
 * Keeps named files in one StreamFile folder below the persistent data path. Checking, writing,
 * deleting and loading each pass the name through SafeName before touching the disk, then build
 * the path with GetFilePath. Failures come back as false or nullopt, except that DeleteFile
 * reports nothing.
 */
#include "framework/utils/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/AssetFileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "framework/utils/LIBStringUtil.h"

namespace fs = std::filesystem;

namespace {
// File names come from table names; one that climbs out of the folder is refused.
bool SafeName(const std::string& name) {
    if (Engine::AssetFileSystem::IsSafeRelativePath(name)) return true;
    Engine::Log::Warning("FileUtils: refused unsafe file name \"" + name + "\"");
    return false;
}
}  // namespace

FileUtils& FileUtils::Instance() {
    static FileUtils instance;
    return instance;
}

std::string FileUtils::GetFilePath() const {
    const std::string path = Engine::Application::PersistentDataPath() + "/StreamFile";
    std::error_code ec;
    // Runs on each call, so the folder exists before a first write. An error here is ignored and
    // shows up in the file operation that follows.
    fs::create_directories(path, ec);
    return path;
}

bool FileUtils::CheckFileExist(const std::string& name) const {
    if (!SafeName(name)) return false;
    std::error_code ec;
    // The error_code form returns false for a missing or unreadable path instead of throwing; a
    // directory also counts as absent.
    return fs::is_regular_file(GetFilePath() + "/" + name, ec);
}

bool FileUtils::CreateFile(const std::string& name, const std::string& bytes) const {
    if (!SafeName(name)) return false;
    std::string error;
    if (Engine::AtomicFile::Write(GetFilePath() + "/" + name, bytes, &error)) return true;
    Engine::Log::Error("FileUtils: cannot write " + name + ": " + error);
    return false;
}

void FileUtils::DeleteFile(const std::string& name) const {
    if (!SafeName(name)) return;
    std::error_code ec;
    fs::remove(GetFilePath() + "/" + name, ec);
}

std::optional<std::vector<std::string>> FileUtils::LoadFile(const std::string& name) const {
    if (!SafeName(name)) return std::nullopt;
    // Binary mode keeps the bytes as CreateFile was given them, with no line-ending conversion.
    std::ifstream in(GetFilePath() + "//" + name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The separator is the literal word, so oneLineEndtwoLineEnd gives one and two. An empty file
    // gives an empty list, unlike the nullopt of a file that cannot be opened.
    return SplitDropEmpty(text.str(), "LineEnd");
}

std::vector<std::string> FileUtils::SplitDropEmpty(const std::string& text, const std::string& separator) {
    const auto pieces = LIBStringUtil::SplitDropEmpty(text, separator);
    return {pieces.begin(), pieces.end()};
}
