/*
 * Replaces files whole and reads, stats and renames them, reporting failures as errno values or
 * messages instead of throwing on a failed call. A write goes to a uniquely named temporary file,
 * is synced and closed, and only then renamed over the target. The set of temporary files in
 * progress is shared between Write, which fills it, and RemoveLeftovers, which consults it. Two
 * process-wide hooks let tests fail a call or stop just before the rename.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace Engine {

namespace fs = std::filesystem;

namespace {
// A static inside a function is built at its first use, so the hook exists even if another file's
// static initialiser asks for it.
AtomicFile::BeforeRenameHook& Hook() {
    static AtomicFile::BeforeRenameHook hook;
    return hook;
}

AtomicFile::FaultHook& Faults() {
    static AtomicFile::FaultHook hook;
    return hook;
}

/// The errno the test seam asks this call to fail with, 0 to go ahead.
int Injected(AtomicFile::Op op, const std::string& path) { return Faults() ? Faults()(op, path) : 0; }

// Returns false so that a caller can set the message and leave in one statement; a null error
// drops the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Shared by the code that names temporary files and the code that finds them again, so both change
// together.
const char* TempMarker() { return ".tmp"; }

// The pid separates processes and the atomic counter separates threads: the third write of process
// 412 to save.json uses save.json.tmp-412-3. Keeping the target's folder matters, because rename
// cannot cross file systems.
std::string UniqueTempPath(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    return path + TempMarker() + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

/// Temporary files this process is writing now, which RemoveLeftovers must not take from under a save.
std::mutex inFlightMutex;
// Read and changed only while inFlightMutex is held.
std::set<std::string> inFlight;

/// Registers a temporary file for the duration of one write.
class InFlight {
public:
    explicit InFlight(std::string path) : tempPath(std::move(path)) {
        std::lock_guard lock(inFlightMutex);
        inFlight.insert(tempPath);
    }
    ~InFlight() {
        std::lock_guard lock(inFlightMutex);
        inFlight.erase(tempPath);
    }
    // A copy would erase the entry when the first of the two is destroyed, while the write still
    // runs.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    std::string tempPath;
};
}  // namespace

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook hook) { Hook() = std::move(hook); }
void AtomicFile::SetFaultHook(FaultHook hook) { Faults() = std::move(hook); }

bool AtomicFile::Write(const std::string& path, const std::string& bytes, std::string* error) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return Fail(error, "cannot create folder " + target.parent_path().string() + ": " + ec.message());
    }
    const std::string temp = UniqueTempPath(path);
    // Registered before the file is created, so the file never exists unlisted; the destructor
    // takes it off again on every way out.
    const InFlight writing(temp);
    int injected = Injected(Op::Open, temp);
    // O_EXCL makes the open fail if the name already exists, rather than write into someone else's
    // file.
    const int fd = injected ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp + ": " + std::strerror(injected ? injected : errno));
    size_t written = 0;
    // One write may take fewer bytes than asked: if 60 of 100 go through, the next call starts at
    // offset 60 and asks for 40. Empty input skips the loop and gives an empty file.
    while (written < bytes.size()) {
        injected = Injected(Op::Write, temp);
        const ssize_t n = injected ? -1 : ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            const int err = injected ? injected : errno;
            // An interrupted call wrote nothing, so the same range is tried again; the fault hook
            // is asked again too.
            if (err == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, "cannot write " + temp + ": " + std::strerror(err));  // a full disk ends here; the old file stays
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        // The reason is taken before close and unlink, which may change errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot sync " + temp + ": " + why);
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot close " + temp + ": " + std::strerror(errno));
    }
    if (Hook() && !Hook()(temp)) return Fail(error, "stopped before rename (test hook)");
    injected = Injected(Op::Rename, path);
    if (injected || ::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(injected ? injected : errno);
        ::unlink(temp.c_str());
        return Fail(error, "cannot rename " + temp + " to " + path + ": " + why);
    }
    // Sync the folder so that the rename itself survives a power cut.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Drops the errno, so a missing and an unreadable file both give nullopt; an empty file gives an
// empty string.
std::optional<std::string> AtomicFile::Read(const std::string& path) { return ReadWhole(path).bytes; }

AtomicFile::StatResult AtomicFile::Stat(const std::string& path) {
    struct stat st {};
    const int injected = Injected(Op::Stat, path);
    if (injected || ::stat(path.c_str(), &st) != 0) {
        const int err = injected ? injected : errno;
        // Only "not there" means not there; any other failure says nothing about the file.
        if (err == ENOENT || err == ENOTDIR) return {Kind::Missing, 0, {}};
        return {Kind::Unknown, err, {}};
    }
    // Times are joined into one count of nanoseconds: 2 s and 5 ns become 2000000005.
    const StatResult::Stamp stamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                                  static_cast<unsigned long long>(st.st_size),
                                  static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                                  static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
    // stat follows symbolic links, so a link is reported as whatever it points to.
    if (S_ISREG(st.st_mode)) return {Kind::File, 0, stamp};
    if (S_ISDIR(st.st_mode)) return {Kind::Folder, 0, stamp};
    return {Kind::Other, 0, stamp};
}

AtomicFile::ReadResult AtomicFile::ReadWhole(const std::string& path) {
    int injected = Injected(Op::Open, path);
    int fd = -1;
    // Repeats the open only while a signal interrupts it. An injected error skips the open,
    // leaving fd at -1 for the check below.
    while (!injected && (fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (fd < 0) return {std::nullopt, injected ? injected : errno};
    std::string bytes;
    char buffer[16384];
    // Reads until a call returns 0, not until a size from stat: 40000 bytes could arrive as 16384,
    // 16384 and 7232. A folder can be opened but fails at the first read.
    for (;;) {
        injected = Injected(Op::Read, path);
        const ssize_t n = injected ? -1 : ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            const int err = injected ? injected : errno;
            if (err == EINTR) continue;
            ::close(fd);
            return {std::nullopt, err};
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return {std::move(bytes), 0};
}

bool AtomicFile::Rename(const std::string& from, const std::string& to, std::string* error) {
    // The fault hook sees the destination path, as it does for the rename in Write.
    const int injected = Injected(Op::Rename, to);
    if (!injected && ::rename(from.c_str(), to.c_str()) == 0) return true;
    return Fail(error, "cannot rename " + from + " to " + to + ": " + std::strerror(injected ? injected : errno));
}

int AtomicFile::RemoveLeftovers(const std::string& path) {
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string plain = target.filename().string() + TempMarker();
    int removed = 0;
    std::error_code ec;
    // Errors go to ec, so a missing folder ends the loop at once and the result is 0.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For save.json this keeps save.json.tmp and names starting with save.json.tmp-, and
        // passes over save.json itself and save.json.tmpx.
        if (name != plain && name.rfind(plain + "-", 0) != 0) continue;
        {
            std::lock_guard lock(inFlightMutex);
            if (inFlight.count(it->path().string())) continue;  // a save of this process, under way
        }
        std::error_code removeError;
        // A file that cannot be removed is left out of the count and does not stop the sweep.
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace Engine
