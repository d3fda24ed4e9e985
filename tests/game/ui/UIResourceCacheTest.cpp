// The screens' sprite lookups (by path, bullet icons, hit effects by prefix and hit kind) and the rarity colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "game/ui/UIResourceCache.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Korvane::UIResourceCache;

// The cache is static and outlives each test's world, so it is emptied after every test to keep
// sprites from one world out of the next.
class UIResourceCacheTest : public Testing::WorldTest {
protected:
    void TearDown() override { UIResourceCache::Clear(); }
};

TEST_F(UIResourceCacheTest, HitEffectNameFollowsTheHitKind) {
    struct Case {
        const char* prefix;
        bool critical;
        const char* expected;  // nullptr: no such sprite
    };
    const Case cases[] = {
        {"fx_fire", true, "fx_fire_crt"},
        {"fx_fire", false, "fx_fire_normative"},
        {"fx_bomb", true, "fx_bomb_crt"},
        {"fx_nothing", true, nullptr},
        {"icon_bomb", false, nullptr},  // an icon is not an effect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + (c.critical ? " crt" : " normative"));
        auto sprite = UIResourceCache::GetHitEffect(c.prefix, c.critical);
        // A missing sprite is an expected result here. The continue keeps the name check below
        // from dereferencing null.
        if (!c.expected) {
            EXPECT_EQ(sprite, nullptr);
            continue;
        }
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Name(), c.expected);
    }
    // With one argument the full sprite name is given; with two it is built from the prefix and
    // the kind. Both ways must lead to the same sprite object.
    EXPECT_EQ(UIResourceCache::GetHitEffect("fx_fire_crt"), UIResourceCache::GetHitEffect("fx_fire", true));
}

TEST_F(UIResourceCacheTest, BulletIconsComeFromTheIconAtlasOnly) {
    auto icon = UIResourceCache::GetBulletIcon("icon_bomb");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Name(), "icon_bomb");
    // This sprite does exist, as the hit effect test finds it, so null here shows that the icon
    // lookup does not search the effects.
    EXPECT_EQ(UIResourceCache::GetBulletIcon("fx_bomb_crt"), nullptr);
    EXPECT_EQ(UIResourceCache::GetBulletIcon(""), nullptr);
}

TEST_F(UIResourceCacheTest, GetKeepsWhatItFoundAndLooksAgainAfterAMiss) {
    auto close = UIResourceCache::Get("Art/Icon/UI/btn_close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(UIResourceCache::Get("Art/Icon/UI/btn_close"), close);
    EXPECT_EQ(UIResourceCache::Get("Art/Icon/UI/no_such_sprite"), nullptr);
}

TEST(UIResourceCacheContentTest, AMissIsNotKeptAndEachAssetsFolderHasItsOwnSprites) {
    Testing::TempDir first, second;
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="W" height="8"/>)";
    auto write = [&](const Testing::TempDir& dir, const std::string& width) {
        std::filesystem::create_directories(dir.File("Art"));
        // Works on a copy of the template. The search is case-sensitive, so it passes over the
        // lower-case letters of the namespace and finds the placeholder in the width.
        std::string text = svg;
        text.replace(text.find('W'), 1, width);
        std::ofstream(dir.File("Art/late.svg")) << text;
    };
    {
        Testing::HeadlessWorldOptions options;
        options.assetsRoot = first.Path();
        Testing::HeadlessWorld world(options);
        EXPECT_EQ(UIResourceCache::Get("Art/late"), nullptr);
        // The file appears only after the first lookup failed. Had the miss been remembered, the
        // next Get would still return null.
        write(first, "16");
        auto late = UIResourceCache::Get("Art/late");
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(late->PixelSize().x, 16);
    }
    write(second, "32");
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = second.Path();
    Testing::HeadlessWorld world(options);
    // The cache was not cleared between the two worlds, so a width of 16 here would mean the first
    // folder's sprite was returned for the same path.
    auto other = UIResourceCache::Get("Art/late");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->PixelSize().x, 32);
    // A plain TEST has no TearDown to do this.
    UIResourceCache::Clear();
}

TEST(UIResourceCacheColourTest, FiveGradesHaveTheirColoursAndEveryOtherIsGrey) {
    using Engine::Color;
    // The fallback for any rarity outside 1 to 5; the cases try it just beyond both ends, at 0 and
    // 6, and further out.
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const std::pair<int, Color> cases[] = {
        {1, Color::FromBytes(0xD6, 0xD6, 0xD6)}, {2, Color::FromBytes(0x4B, 0x86, 0xFF)},
        {3, Color::FromBytes(0xD0, 0x55, 0xE4)}, {4, Color::FromBytes(0xFD, 0xE6, 0x06)},
        {5, Color::FromBytes(0xF4, 0x33, 0x27)}, {0, grey}, {6, grey}, {-1, grey}, {100, grey},
    };
    for (const auto& [rarity, expected] : cases) {
        SCOPED_TRACE(rarity);
        const Color c = UIResourceCache::GetRarityColor(rarity);
        // The tolerance is far below one byte step, 1/255 or about 0.0039, so a colour that is off
        // by a single byte value fails.
        EXPECT_NEAR(c.r, expected.r, 1e-4f);
        EXPECT_NEAR(c.g, expected.g, 1e-4f);
        EXPECT_NEAR(c.b, expected.b, 1e-4f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
}

}  // namespace
