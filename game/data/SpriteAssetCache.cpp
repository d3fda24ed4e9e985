/*
 * Loads the atlases and guide pictures once at awake, then answers lookups from memory. Atlases
 * are found by key and then sprite name, guides by the end of their name.
 */
#include "game/data/SpriteAssetCache.h"

#include "engine/core/Log.h"

namespace Korvane {

std::string SpriteAssetCache::AtlasKey(std::string atlasName) {
    // The search resumes at the erased position, where the rest of the name has moved up:
    // "AtlasHeroAtlas" becomes "HeroAtlas", then "Hero".
    for (size_t at = atlasName.find("Atlas"); at != std::string::npos; at = atlasName.find("Atlas", at))
        atlasName.erase(at, 5);
    return atlasName;
}

void SpriteAssetCache::OnSingletonAwake() {
    for (const auto& atlas : Engine::Sprites::LoadAllAtlases("Art/Atlas")) {
        if (!atlas) continue;
        const std::string key = AtlasKey(atlas->Name());
        // emplace never overwrites, so of two atlases with one key the first loaded stays.
        if (!atlasDict.emplace(key, atlas).second)
            Engine::Log::Warning("SpriteAssetCache: atlas " + atlas->Name() + " gives the key " + key +
                                 " of another atlas; ignored");
    }
    if (auto folder = Engine::Sprites::LoadAtlas("Art/Guide")) guides = folder->Sprites();
}

Engine::SpritePtr SpriteAssetCache::Get(const std::string& spriteType, const std::string& spriteName) const {
    auto it = atlasDict.find(spriteType);
    if (it == atlasDict.end() || !it->second) return nullptr;
    return it->second->GetSprite(spriteName);
}

std::vector<Engine::SpritePtr> SpriteAssetCache::GetGuides(const std::vector<std::string>& patterns) const {
    std::vector<Engine::SpritePtr> found;
    for (const auto& pattern : patterns) {
        for (const auto& sprite : guides) {
            const std::string& name = sprite->Name();
            // The size check comes first because the unsigned subtraction would wrap for a name
            // shorter than the pattern.
            if (name.size() >= pattern.size() && name.compare(name.size() - pattern.size(), pattern.size(), pattern) == 0) {
                found.push_back(sprite);
                break;
            }
        }
    }
    return found;
}

}  // namespace Korvane
