/*
 * Builds a text id from a table row's Id and hands it to UiText together with the row's own text.
 * Bullets and effects have separate prefixes, so rows with the same number do not collide:
 * "bullet.3.name" against "effect.3.name".
 */
#include "game/ui/TableText.h"

#include "game/data/BulletConfig.h"
#include "game/data/BulletExEffConfig.h"
#include "game/ui/UiText.h"

namespace Korvane::TableText {

std::string BulletNameId(int id) { return "bullet." + std::to_string(id) + ".name"; }
std::string BulletSkillId(int id) { return "bullet." + std::to_string(id) + ".skill"; }
std::string BulletDescriptionId(int id) { return "bullet." + std::to_string(id) + ".desc"; }
std::string EffectNameId(int id) { return "effect." + std::to_string(id) + ".name"; }

void ShowBulletName(Engine::Text* label, const Config::BulletConfig& bullet) {
    UiText::SetKeyed(label, BulletNameId(bullet.Id), bullet.Name);
}

void ShowBulletSkill(Engine::Text* label, const Config::BulletConfig& bullet) {
    // The label is blanked explicitly, since it may still show another bullet's skill, and no key
    // is attached for a skill the row does not have.
    if (bullet.SpName.empty()) {
        UiText::SetPlain(label, {});
        return;
    }
    UiText::SetKeyed(label, BulletSkillId(bullet.Id), bullet.SpName);
}

void ShowBulletDescription(Engine::Text* label, const Config::BulletConfig& bullet) {
    UiText::SetKeyed(label, BulletDescriptionId(bullet.Id), bullet.Description);
}

void ShowEffectName(Engine::Text* label, const Config::BulletExEffConfig& effect) {
    UiText::SetKeyed(label, EffectNameId(effect.Id), effect.Name);
}

}  // namespace Korvane::TableText
