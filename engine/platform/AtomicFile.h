#pragma once
/// Every file the game writes goes through here: written to a temporary file in the same folder, flushed and
/// synced, then renamed over the target. A crash at any point leaves either the old file or the new one.
#include <functional>
#include <optional>
#include <string>

namespace Engine {

class AtomicFile {
public:
    /// Writes bytes to path atomically, creating missing parent folders. The temporary file has a name of its
    /// own ("<path>.tmp-<pid>-<n>"), so writes of the same path from several threads never share one. On
    /// failure the old file is untouched, the temporary file is removed, and error (when given) says what failed.
    static bool Write(const std::string& path, const std::string& bytes, std::string* error = nullptr);
    static std::optional<std::string> Read(const std::string& path);

    /// What a path is, as far as one stat can tell. error is the errno of a stat that failed for another
    /// reason than the path not being there (EIO, EMFILE, EACCES...): the file may well exist.
    enum class Kind { Missing, File, Folder, Other, Unknown };
    struct StatResult {
        Kind kind = Kind::Unknown;
        int error = 0;
        /// Which file it is and its last change (device, inode, size, modification and change times in ns):
        /// equal stamps of the same path mean no one replaced or wrote the file in between. The change time
        /// is there because a writer can put the modification time back (cp -p, touch -r) and no one can set it.
        struct Stamp {
            unsigned long long device = 0, inode = 0, size = 0;
            long long modifiedNs = 0, changedNs = 0;
            bool operator==(const Stamp&) const = default;
        } stamp;
    };
    static StatResult Stat(const std::string& path);

    /// The whole file, or the errno of the open or read that failed (ENOENT when it is not there).
    struct ReadResult {
        std::optional<std::string> bytes;
        int error = 0;
    };
    static ReadResult ReadWhole(const std::string& path);

    /// Renames from to to (replacing it), through the fault seam below; false with error (when given) set.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);

    /// Removes the temporary files ("<path>.tmp", "<path>.tmp-<pid>-<n>") that writes of path left behind
    /// when a process died mid-save; the ones this process is writing now stay. Call at start-up, before the
    /// first write. Returns how many went.
    static int RemoveLeftovers(const std::string& path);

    /// Test seam: called after the temporary file is complete and synced, just before the rename. Returning
    /// false stops there, as if the process died (the temporary file is left behind, like after a real crash).
    using BeforeRenameHook = std::function<bool(const std::string& tempPath)>;
    static void SetBeforeRenameHook(BeforeRenameHook hook);

    /// Test seam for the file-system calls of this class: asked before each one; a non-zero errno returned
    /// makes that call fail with it, as a failing disk or a full file table would.
    enum class Op { Stat, Open, Read, Write, Rename };
    using FaultHook = std::function<int(Op op, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace Engine
