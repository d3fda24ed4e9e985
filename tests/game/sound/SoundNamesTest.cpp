// Every sound the game plays has its clip among the build's generated sounds: the fixed names of each
// channel (the reforge screen's lock and unlock clicks among them) and every hit and attack sound of the
// shipped bullet and monster tables.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/BulletConfig.h"
#include "game/data/ConfigLoader.h"
#include "game/data/MonsterConfig.h"
#include "game/sound/BattleSoundPlayer.h"
#include "game/sound/SoundManager.h"
#include "tests/game/sound/SoundTestWorld.h"

namespace {

using Korvane::SoundManager;

class SoundNamesTest : public SoundTesting::SoundTest {};

TEST_F(SoundNamesTest, EverySoundTheGamePlaysHasAClip) {
    std::vector<std::pair<std::string, std::string>> played = {
        {"ui", "btn_click"}, {"ui", "close"}, {"ui", "level_up"}, {"ui", "offline_collect"}, {"ui", "warn"},
        {"ui", "reforge_confirm"}, {"ui", "reforge_lock"}, {"ui", "reforge_unlock"}, {"stage", "bgm"}, {"stage", "clear"}, {"stage", "fail"},
        {"battle", "hit_shi"}, {"battle", "hit_crt"}, {"avatar", "aim"}, {"avatar", "attack"}, {"avatar", "run"},
    };
    using Korvane::Config::ConfigLoader;
    const auto bullets = ConfigLoader::LoadConfig<Korvane::Config::BulletConfig>(W().GetResources());
    const auto monsters = ConfigLoader::LoadConfig<Korvane::Config::MonsterConfig>(W().GetResources());
    ASSERT_FALSE(bullets.empty());
    ASSERT_FALSE(monsters.empty());
    for (const auto& b : bullets) played.emplace_back("battle", b.AtkSFx);
    for (const auto& m : monsters) played.emplace_back("battle", m.AtkSFx);

    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    std::vector<std::string> missing;
    for (const auto& [channel, name] : played) {
        const std::string clip =
            channel + "_" + (channel == "battle" ? Korvane::BattleSoundPlayer::NormalizeName(name) : name);
        if (!sound->GetClip(clip)) missing.push_back(clip + " (" + channel + " sound \"" + name + "\")");
    }
    EXPECT_TRUE(missing.empty()) << "no clip in the build's Audio for: " << testing::PrintToString(missing);
}

}  // namespace
