/*
 * Decides where content and saved data live by trying sources in a fixed order, from the explicit
 * argument through environment variables to built-in defaults. ResolveDataDir takes the first
 * value that is set without checking the folder, while FindAssets accepts only a folder that
 * passes IsAssetsFolder. The Application functions read the results from the current world's
 * configuration.
 */
#include "engine/platform/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
// An unset variable reads as empty, so callers treat unset and empty alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

std::string Paths::ResolveDataDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    if (auto v = Env("MIRELO_DATA_DIR"); !v.empty()) return v;
    if (auto v = Env("XDG_DATA_HOME"); !v.empty()) return (fs::path(v) / "mirelo").string();
    if (auto v = Env("HOME"); !v.empty()) return (fs::path(v) / ".local" / "share" / "mirelo").string();
    // With no HOME either, the data goes under the current directory.
    return (fs::current_path() / "mirelo-data").string();
}

bool Paths::IsAssetsFolder(const std::string& dir) {
    std::error_code ec;
    // Taking ec keeps the check from throwing; a path that cannot be examined counts as no assets
    // folder.
    return !dir.empty() && fs::is_regular_file(fs::path(dir) / "Scenes" / "Scenes.json", ec);
}

std::string Paths::FindAssets(const std::string& explicitDir, const std::string& executableDir,
                              const std::string& relativeToExecutable, const std::string& installedDir,
                              std::vector<std::string>& tried) {
    std::vector<std::string> candidates;
    if (!explicitDir.empty()) {
        // An explicit folder is the only one tried: silently falling back would hide a typo.
        candidates.push_back(explicitDir);
    } else if (auto v = Env("MIRELO_ASSETS"); !v.empty()) {
        candidates.push_back(v);  // as explicit as the flag
    } else {
        // Normalising removes the "..": /opt/x/bin with ../share/assets becomes
        // /opt/x/share/assets.
        if (!executableDir.empty() && !relativeToExecutable.empty())
            candidates.push_back((fs::path(executableDir) / relativeToExecutable).lexically_normal().string());
        if (!executableDir.empty()) candidates.push_back((fs::path(executableDir) / "assets").string());
        // Skips the installed folder when it is already listed, so it is not tried and reported
        // twice.
        if (!installedDir.empty() && std::find(candidates.begin(), candidates.end(), installedDir) == candidates.end())
            candidates.push_back(installedDir);
    }
    for (const auto& c : candidates) {
        tried.push_back(c);
        if (IsAssetsFolder(c)) return c;
    }
    return {};
}

std::string Paths::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // On failure the result is empty, and FindAssets then leaves out the places relative to the
    // executable.
    return ec ? std::string() : exe.parent_path().string();
}

std::string Application::PersistentDataPath() { return World::Current().Config().dataDir; }

std::string Application::StreamingAssetsPath() {
    const std::string& root = World::Current().Config().assetsRoot;
    return root.empty() ? std::string() : (fs::path(root) / "StreamingAssets").string();
}

}  // namespace Engine
