#pragma once
/// SpriteAssetCache: the battle's sprite atlases (every folder under "Art/Atlas", keyed by its name with
/// every "Atlas" removed: "MonsterSpriteAtlas" is "MonsterSprite") and the guide pictures of "Art/Guide",
/// loaded once when the cache is created.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Singletons.h"
#include "engine/render/Sprite.h"

namespace Korvane {

class SpriteAssetCache : public Engine::SingletonComponent<SpriteAssetCache> {
public:
    /// The sprite named spriteName in the atlas keyed spriteType; nullptr when either is missing.
    Engine::SpritePtr Get(const std::string& spriteType, const std::string& spriteName) const;
    /// For each pattern in order, the first guide picture whose name ends with it; no match adds nothing.
    std::vector<Engine::SpritePtr> GetGuides(const std::vector<std::string>& patterns) const;

    /// The atlas key of an atlas folder name.
    static std::string AtlasKey(std::string atlasName);
    const std::map<std::string, Engine::SpriteAtlasPtr>& Atlases() const { return atlasDict; }
    const std::vector<Engine::SpritePtr>& Guides() const { return guides; }

protected:
    void OnSingletonAwake() override;

private:
    std::map<std::string, Engine::SpriteAtlasPtr> atlasDict;
    std::vector<Engine::SpritePtr> guides;
};

}  // namespace Korvane
