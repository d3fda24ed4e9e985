#pragma once
/// DataCheck: loads every table of a content folder and lists each problem with its file, row and field:
/// rows that do not read, references to missing ids, malformed collider descriptions, act scripts, skills
/// and effects, missing starting effects and guides, and sprite, picture and sound names with no asset
/// (checked once the asset folder in question exists). `mirelo --check-data` runs it.
#include <cstdio>
#include <string>
#include <vector>

namespace Engine {
class Resources;
}

namespace Korvane::Config {

struct DataProblem {
    std::string file;   ///< resource file, "Config/ConfigBullet.json"
    int row = 0;        ///< 1-based row; 0 for the file as a whole
    std::string field;  ///< field name; empty for the row or file as a whole
    std::string message;
    /// "Config/ConfigBullet.json row 3 field Collision: ..."
    std::string ToString() const;
};

class DataCheck {
public:
    static std::vector<DataProblem> Run(Engine::Resources& resources);
    /// Runs on a content folder, prints every problem and a summary to out; returns the exit code (0: clean).
    static int RunAndReport(const std::string& assetsRoot, std::FILE* out);

    /// The collider-description grammar shared by bullets and monsters: "box|cap,x,y,w,h" or "cir,x,y,r".
    static bool IsValidCollider(const std::string& description, std::string& why);
    /// A monster act script by the grammar of ActScript; its warnings fail the check too (why: the first fault).
    static bool IsValidActScript(const std::string& script, std::string& why);
    /// A bullet skill: a BulletSp member name and its numbers; empty is no skill.
    static bool IsValidSkill(const std::string& skill, std::string& why);
    /// An extra-effect text: a known key and arguments that parse; empty is no effect.
    static bool IsValidEffect(const std::string& effect, std::string& why);
};

}  // namespace Korvane::Config
