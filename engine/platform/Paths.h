#pragma once
/// Where content and the player's files live on this machine.
#include <string>
#include <vector>

namespace Engine {

namespace Paths {

/// The persistent-data folder: the explicit value (--data-dir), else $MIRELO_DATA_DIR, else
/// $XDG_DATA_HOME/mirelo, else ~/.local/share/mirelo.
std::string ResolveDataDir(const std::string& explicitDir);

/// The content folder: the explicit value (--assets), else $MIRELO_ASSETS, else "assets" next to the
/// executable, else the installed data path. A folder counts when it holds Scenes/Scenes.json.
/// Every place looked at is appended to tried (for the error message when none has it).
std::string FindAssets(const std::string& explicitDir, const std::string& executableDir,
                       const std::string& installedDir, std::vector<std::string>& tried);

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
