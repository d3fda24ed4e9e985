#pragma once
/// One game per data folder: two games on the same progress file would overwrite each other's saves.
#include <string>

namespace Engine {

/// Holds an exclusive flock on "<folder>/mirelo.lock" for its lifetime. The kernel drops the lock when the
/// process ends however it ends (a crash, SIGKILL), so a stale lock file never blocks the next start; the file
/// itself stays, empty.
class DataFolderLock {
public:
    enum class Result { Acquired, HeldByAnother, Failed };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock without waiting. On HeldByAnother or Failed, error says why in words for the player.
    Result Acquire(const std::string& folder, std::string& error);
    bool Held() const { return fd >= 0; }
    static constexpr const char* fileName = "mirelo.lock";

private:
    int fd = -1;
};

}  // namespace Engine
