#pragma once
/// Every file the game writes goes through here: written to a temporary file in the same folder, flushed and
/// synced, then renamed over the target. A crash at any point leaves either the old file or the new one.
#include <functional>
#include <optional>
#include <string>

namespace Engine {

class AtomicFile {
public:
    /// Writes bytes to path atomically, creating missing parent folders. On failure the old file is untouched,
    /// the temporary file is removed, and error (when given) says what failed.
    static bool Write(const std::string& path, const std::string& bytes, std::string* error = nullptr);
    static std::optional<std::string> Read(const std::string& path);

    /// Test seam: called after the temporary file is complete and synced, just before the rename. Returning
    /// false stops there, as if the process died (the temporary file is left behind, like after a real crash).
    using BeforeRenameHook = std::function<bool(const std::string& tempPath)>;
    static void SetBeforeRenameHook(BeforeRenameHook hook);
};

}  // namespace Engine
