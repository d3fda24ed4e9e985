#pragma once
/// TableText: the names and texts the bullet and effect tables give (in Chinese, the tables' language) as the
/// screens show them: from the player's language by the row's id, the table's own text when no language has a
/// key for the row yet. Labels written here follow a language change.
#include <string>

namespace Engine {
class Text;
}

namespace Korvane::Config {
struct BulletConfig;
struct BulletExEffConfig;
}  // namespace Korvane::Config

namespace Korvane::TableText {

/// The text ids of a row: "bullet.<Id>.name", "bullet.<Id>.skill", "bullet.<Id>.desc", "effect.<Id>.name".
std::string BulletNameId(int id);
std::string BulletSkillId(int id);
std::string BulletDescriptionId(int id);
std::string EffectNameId(int id);

void ShowBulletName(Engine::Text* label, const Config::BulletConfig& bullet);
/// A bullet without a skill (no SpName in its row) leaves the label blank in every language.
void ShowBulletSkill(Engine::Text* label, const Config::BulletConfig& bullet);
void ShowBulletDescription(Engine::Text* label, const Config::BulletConfig& bullet);
void ShowEffectName(Engine::Text* label, const Config::BulletExEffConfig& effect);

}  // namespace Korvane::TableText
