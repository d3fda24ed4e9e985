#include "engine/content/AssetFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace Engine {

namespace fs = std::filesystem;

AssetFileSystem::AssetFileSystem(std::string r) : root(std::move(r)) {}

bool AssetFileSystem::IsSafeRelativePath(const std::string& path) {
    if (path.empty()) return true;  // the root itself
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view segment(path.data() + start, end - start);
        if (segment == "..") return false;
        if (segment.empty() && end != path.size()) return false;
        start = end + 1;
    }
    return true;
}

std::string AssetFileSystem::NativePath(const std::string& relativePath) const {
    if (root.empty() || !IsSafeRelativePath(relativePath)) return {};
    if (relativePath.empty()) return root;
    // What fs::path(root) / relativePath spells, without splitting both into components (every asset
    // lookup comes here, a sprite's several times).
    return root.back() == '/' ? root + relativePath : root + '/' + relativePath;
}

namespace {
// A plain descriptor of a regular file, or -1: an ifstream's set-up cost more than reading a small file.
// Non-blocking, so that opening a FIFO cannot hang, and never a controlling terminal should a tty sit there;
// anything but a regular file is refused, as by name before.
int OpenRegularFile(const std::string& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads into bytes[have, bytes.size()) until it is full or the file ends; false on a read error.
bool ReadInto(int fd, std::string& bytes, size_t& have) {
    while (have < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;  // it shrank
        have += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::optional<std::string> AssetFileSystem::ReadBytes(const std::string& relativePath) const {
    const std::string path = NativePath(relativePath);
    if (path.empty()) return std::nullopt;
    struct stat st {};
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return std::nullopt;
    const auto fail = [fd] {
        ::close(fd);
        return std::nullopt;
    };
    // One buffer of the file's size: copying through a string stream held the music clip twice over (its
    // doubling buffer and the copy out of it), which was most of a headless run's peak memory.
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t have = 0;
    if (!ReadInto(fd, bytes, have)) return fail();
    bytes.resize(have);
    // A file that grew since its size was taken: read the rest too.
    char chunk[4096];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> AssetFileSystem::ReadStart(const std::string& relativePath, size_t maxBytes,
                                                      uint64_t& totalSize) const {
    const std::string path = NativePath(relativePath);
    if (path.empty()) return std::nullopt;
    struct stat st {};
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return std::nullopt;
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(size, maxBytes)), '\0');
    size_t have = 0;
    const bool read = ReadInto(fd, bytes, have);
    ::close(fd);
    if (!read) return std::nullopt;
    bytes.resize(have);
    totalSize = bytes.size() < maxBytes ? bytes.size() : size;  // a file cut meanwhile
    return bytes;
}

// stat itself: fs::exists and fs::is_directory first split the name into an fs::path, and a sprite's lookup
// asks twice per extension. Both follow links; a name that cannot be stat'ed reads as absent.
bool AssetFileSystem::Exists(const std::string& relativePath) const {
    const std::string path = NativePath(relativePath);
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool AssetFileSystem::IsDirectory(const std::string& relativePath) const {
    const std::string path = NativePath(relativePath);
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> AssetFileSystem::List(const std::string& relativePath, bool directories) const {
    std::vector<std::string> names;
    const std::string path = NativePath(relativePath);
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) return names;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        const bool isDir = entry.is_directory(ec);
        if (isDir == directories) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
