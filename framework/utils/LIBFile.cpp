/*
 * Reads, writes, tests and deletes whole files. The persistent variants only put the persistent
 * folder in front of the name and forward to the local ones, and the stream overloads are built on
 * the byte overloads. Errors differ by overload: saving bytes throws, while the stream versions
 * catch the exception and log it.
 */
#include "framework/utils/LIBFile.h"

#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

std::string LIBFile::GetLocalPersistentDataPath() {
    // The closing slash matters, because callers append the file name directly to the returned
    // text.
    const std::string path = Engine::Application::PersistentDataPath() + "/Documents/";
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

bool LIBFile::IsPersistentFileExit(const std::string& name) { return IsLocalFileExit(GetLocalPersistentDataPath() + name); }

bool LIBFile::IsLocalFileExit(const std::string& path) {
    // A folder at this path gives false, and so does a failed lookup, since the error code is
    // dropped.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void LIBFile::DeletePersistentFile(const std::string& name) { DeleteLocalFile(GetLocalPersistentDataPath() + name); }

void LIBFile::DeleteLocalFile(const std::string& path) {
    // Deleting a file that is not there is no error, and other failures are ignored as well.
    std::error_code ec;
    fs::remove(path, ec);
}

std::optional<std::string> LIBFile::LoadLocalFile(const std::string& path) {
    if (!IsLocalFileExit(path)) return std::nullopt;
    return Engine::AtomicFile::Read(path);
}

std::optional<std::string> LIBFile::LoadPersistentFile(const std::string& fileName) {
    return LoadLocalFile(GetLocalPersistentDataPath() + fileName);
}

bool LIBFile::LoadLocalFile(const std::string& path, const Reader& onRead) {
    auto bytes = LoadLocalFile(path);
    if (!bytes) return false;
    try {
        std::istringstream stream(*bytes, std::ios::binary);
        // Calling an empty std::function would throw, so a missing reader is skipped and the
        // result is true for a file that was read.
        if (onRead) onRead(stream);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return false;
    }
    return true;
}

bool LIBFile::LoadPersistentFile(const std::string& fileName, const Reader& onRead) {
    return LoadLocalFile(GetLocalPersistentDataPath() + fileName, onRead);
}

void LIBFile::SaveLocalFile(const std::string& path, const std::string& fileName, const std::string& bytes) {
    std::error_code ec;
    // With an empty path, fileName alone decides the location and no folder is made. A failure to
    // create the folder shows up when the write fails.
    if (!path.empty()) fs::create_directories(path, ec);
    std::string error;
    if (!Engine::AtomicFile::Write(path + fileName, bytes, &error))
        throw std::runtime_error("cannot write " + path + fileName + ": " + error);
}

void LIBFile::SaveLocalFile(const std::string& path, const std::string& fileName, const Writer& onWrite) {
    try {
        // The output is collected in memory first, so a writer that throws midway leaves an
        // existing file untouched.
        std::ostringstream stream(std::ios::binary);
        if (onWrite) onWrite(stream);
        SaveLocalFile(path, fileName, stream.str());
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void LIBFile::SavePersistentFile(const std::string& fileName, const std::string& bytes) {
    SaveLocalFile(GetLocalPersistentDataPath(), fileName, bytes);
}

void LIBFile::SavePersistentFile(const std::string& fileName, const Writer& onWrite) {
    SaveLocalFile(GetLocalPersistentDataPath(), fileName, onWrite);
}
