#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine {

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);  // closing the descriptor releases the lock
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    if (fd >= 0) return Result::Acquired;
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    // O_CLOEXEC: a child process (none today) must not keep the folder locked after the game ends.
    const int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (f < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(f);
        if (e == EWOULDBLOCK) {
            error = "another Mirelo is already running on the data folder " + folder +
                    "; close it first, or give this one another folder with --data-dir";
            return Result::HeldByAnother;
        }
        error = "cannot lock " + path + ": " + std::strerror(e);
        return Result::Failed;
    }
    fd = f;
    return Result::Acquired;
}

}  // namespace Engine
