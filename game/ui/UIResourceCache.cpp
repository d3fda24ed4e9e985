/*
 * Finds sprites and colours for the screens. Sprites asked for by path go through a static map
 * that fills as they are requested, while bullet icons and hit effects are passed on to
 * SpriteAssetCache and not stored here. Rarity colours come from a small table parsed on the first
 * request.
 */
#include "game/ui/UIResourceCache.h"

#include <map>
#include <utility>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/SpriteAssetCache.h"

namespace Korvane {

namespace {

// Keyed by assets folder and path: the cache outlives worlds, and worlds may read different content.
std::map<std::pair<std::string, std::string>, Engine::SpritePtr>& SpriteDict() {
    static std::map<std::pair<std::string, std::string>, Engine::SpritePtr> dict;
    return dict;
}

constexpr Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The grades' colours as the art direction gives them, parsed once.
const std::map<int, Engine::Color>& RarityColor() {
    static const std::map<int, Engine::Color> colours = [] {
        const std::pair<int, const char*> html[] = {
            {1, "#D6D6D6"}, {2, "#4B86FF"}, {3, "#D055E4"}, {4, "#FDE606"}, {5, "#F43327"}};
        std::map<int, Engine::Color> out;
        for (const auto& [rarity, text] : html) {
            Engine::Color c;
            // A text that does not parse leaves its grade out of the map, so GetRarityColor
            // answers grey for it.
            if (Engine::Color::TryParseHex(text, c))
                out[rarity] = c;
            else
                Engine::Log::Error(std::string("UIResourceCache: bad rarity colour ") + text);
        }
        return out;
    }();
    return colours;
}

Engine::SpritePtr FromAtlas(const char* atlas, const std::string& name) {
    // The atlas cache may not exist, in which case every icon and effect lookup gives nullptr.
    SpriteAssetCache* cache = SpriteAssetCache::Instance();
    return cache ? cache->Get(atlas, name) : nullptr;
}

}  // namespace

Engine::SpritePtr UIResourceCache::Get(const std::string& resourcePath) {
    // The key needs the current world's content root, so without a world even a sprite already
    // stored cannot be looked up.
    if (!Engine::World::HasCurrent()) return nullptr;
    auto key = std::make_pair(Engine::World::Current().GetResources().Files().Root(), resourcePath);
    auto& dict = SpriteDict();
    if (auto it = dict.find(key); it != dict.end()) return it->second;
    Engine::SpritePtr sprite = Engine::Sprites::Load(resourcePath);
    // The key is moved from only here, after the lookup that needed it.
    if (sprite) dict.emplace(std::move(key), sprite);
    return sprite;
}

Engine::SpritePtr UIResourceCache::GetBulletIcon(const std::string& name) { return FromAtlas("BulletIcon", name); }

Engine::SpritePtr UIResourceCache::GetHitEffect(const std::string& prefix, bool critical) {
    // The prefix "fire" with critical true asks the atlas for "fire_crt".
    return GetHitEffect(prefix + "_" + (critical ? "crt" : "normative"));
}

Engine::SpritePtr UIResourceCache::GetHitEffect(const std::string& name) { return FromAtlas("EffectSprite", name); }

Engine::Color UIResourceCache::GetRarityColor(int rarity) {
    const auto& colours = RarityColor();
    auto it = colours.find(rarity);
    return it != colours.end() ? it->second : kGrey;
}

void UIResourceCache::Clear() { SpriteDict().clear(); }

}  // namespace Korvane
