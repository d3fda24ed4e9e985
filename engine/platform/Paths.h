#pragma once
/// Where content and the player's files live on this machine.
#include <string>
#include <vector>

namespace Engine {

namespace Paths {

/// The persistent-data folder: the explicit value (--data-dir), else $MIRELO_DATA_DIR, else
/// $XDG_DATA_HOME/mirelo, else ~/.local/share/mirelo.
std::string ResolveDataDir(const std::string& explicitDir);

/// The content folder: the explicit value (--assets), else $MIRELO_ASSETS (either one is the only place
/// tried, so a typo is an error rather than a silent fallback), else the installed layout relative to the
/// executable (`relativeToExecutable`, such as "../share/mirelo/assets", so an install moved to any prefix
/// still finds its data), else "assets" next to the executable (the build tree), else the absolute installed
/// data path. A folder counts when it holds Scenes/Scenes.json. Every place looked at is appended to tried
/// (for the error message when none has it).
std::string FindAssets(const std::string& explicitDir, const std::string& executableDir,
                       const std::string& relativeToExecutable, const std::string& installedDir,
                       std::vector<std::string>& tried);

/// Folder of the running executable (from /proc/self/exe).
std::string ExecutableDir();

bool IsAssetsFolder(const std::string& dir);

}  // namespace Paths

/// The app's folders for the running world, as game code asks for them.
namespace Application {
std::string PersistentDataPath();
std::string StreamingAssetsPath();
}  // namespace Application

}  // namespace Engine
