// The build generates every clip of assets/Audio/recipes.json with tools/sfxgen. These checks read what it wrote
// into the build's assets folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Json.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Json Recipes() { return Json::parse(ReadFile(Testing::AssetsDir() + "/Audio/recipes.json")); }

// 16-bit mono samples of a canonical WAV as our tool writes it, in -1..1.
std::vector<float> Samples(const std::string& bytes) {
    std::vector<float> out;
    if (bytes.size() < 44) return out;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        const auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        out.push_back(v / 32768.0f);
    }
    return out;
}

double PeakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return 20 * std::log10(std::max(peak, 1e-9f));
}

TEST(GeneratedClips, EveryRecipeLandsAsAValidWavAtItsLevel) {
    const Json recipes = Recipes();
    const int rate = recipes.value("sampleRate", 44100);
    Testing::HeadlessWorld headless;
    AudioSystem& audio = AudioSystem::For(headless.World());
    ASSERT_FALSE(recipes.at("clips").empty());
    for (auto& [name, clip] : recipes.at("clips").items()) {
        SCOPED_TRACE(name);
        auto loaded = audio.LoadClip("Audio/" + name);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Frequency(), rate);
        EXPECT_EQ(loaded->Channels(), 1);
        const std::vector<float> s = Samples(loaded->Bytes());
        ASSERT_GT(s.size(), 100u);

        const bool music = clip.contains("music");
        const double expectedLength =
            music ? clip["music"].value("bars", 16) * clip["music"].value("beatsPerBar", 4) * 60.0 /
                        clip["music"].value("bpm", 100.0)
                  : clip.at("duration").get<double>();
        EXPECT_NEAR(loaded->Length(), expectedLength, 1.0 / rate);
        EXPECT_NEAR(PeakDb(s), clip.value("peakDb", music ? -14.0 : -6.0), 0.2);

        if (!music) {
            // Clean edges: no clip starts or stops on a click.
            EXPECT_LT(std::fabs(s.front()), 0.02f);
            EXPECT_LT(std::fabs(s.back()), 0.02f);
            continue;
        }
        // The loop seam: the step from the last sample back to the first is no bigger than the steps inside.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
        const float typicalLargeStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(s.front() - s.back()), typicalLargeStep);
    }
}

// Every sound the game asks for has a recipe: the fixed names of the four channels, and every attack sound the
// configuration tables give bullets and monsters (the battle channel keeps two-part names as they are and
// plays parts two and three of longer ones).
TEST(GeneratedClips, CoverEverySoundTheGameNames) {
    const Json recipes = Recipes();
    std::set<std::string> clips;
    for (auto& [name, clip] : recipes.at("clips").items()) clips.insert(name);

    std::vector<std::string> wanted = {"ui_btn_click", "ui_close", "ui_level_up", "ui_offline_collect", "ui_warn",
                                       "ui_reforge_confirm", "stage_bgm", "stage_clear", "stage_fail",
                                       "battle_hit_shi", "battle_hit_crt", "avatar_aim", "avatar_attack",
                                       "avatar_run"};
    for (const char* table : {"ConfigBullet", "ConfigMonster"}) {
        const std::string path = Testing::AssetsDir() + "/Config/" + table + ".json";
        if (!std::filesystem::exists(path)) continue;
        const Json rows = Json::parse(ReadFile(path), nullptr, false);
        ASSERT_TRUE(rows.is_array()) << path;
        for (const Json& row : rows) {
            const std::string sound = row.value("AtkSFx", "");
            if (sound.empty()) continue;
            std::vector<std::string> parts;
            std::stringstream split(sound);
            for (std::string part; std::getline(split, part, '_');) parts.push_back(part);
            wanted.push_back("battle_" + (parts.size() >= 3 ? parts[1] + "_" + parts[2] : sound));
        }
    }
    for (const std::string& name : wanted) {
        EXPECT_TRUE(clips.count(name)) << name << " has no recipe";
        EXPECT_TRUE(std::filesystem::exists(Testing::AssetsDir() + "/Audio/" + name + ".wav")) << name;
    }
}

}  // namespace
