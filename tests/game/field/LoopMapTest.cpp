// The scrolling map: layout of the three copies, one MapMoveEndEvent 3 s after each move, the reset on a new
// stage, and a picture that never runs out however far the map scrolls.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "game/field/LoopMapBehaviour.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::LoopMapBehaviour;

// Scrolls a map made of three copies of one picture and checks where the copies lie, when the end
// message arrives and what reaches the screen. SetSprite lays the copies out and puts the root
// back at its origin; Move then shifts the root to the left over three seconds. A copy's place on
// screen is therefore the root's x plus its own. The screen size is global state, so it is reset
// both before and after each test.
class LoopMapTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        Engine::Screen::Reset();
        // Listening starts before the map exists, so a message posted during its setup would be
        // counted as well.
        log.Listen<Korvane::MapMoveEndEvent>();
        Engine::GameObject* canvas = MakeUpperCanvas();
        Engine::GameObject* go = Instantiate("Prefab/Field/LoopMap", canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        map = go->GetComponent<LoopMapBehaviour>();
        ASSERT_NE(map, nullptr);
        world.Step();
    }
    void TearDown() override { Engine::Screen::Reset(); }
    float RootX() const { return map->Root()->AnchoredPosition().x; }
    // A plain picture of a chosen size lets the layout be tested with dimensions that the real
    // backgrounds do not have.
    static Engine::SpritePtr Picture(float w, float h) { return Engine::Sprite::MakeSolid("bg", {w, h}); }

    FieldTesting::MessageLog log;
    LoopMapBehaviour* map = nullptr;
};

TEST_F(LoopMapTest, CopiesSitSideBySideOverlappingByThreeWithTheirBottomAt536) {
    map->SetSprite(Engine::Sprites::Load("Art/BackGround/bg_meadow"));
    EXPECT_FLOAT_EQ(map->SingleMapWidth(), 720);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(map->Copy(i), nullptr);
        // Copies are 720 wide but placed 717 apart, at -717, 0 and 717. The overlap of three keeps
        // a seam from opening between neighbours.
        EXPECT_EQ(map->Copy(i)->AnchoredPosition(), Engine::Vector2(717.0f * float(i - 1), 536)) << i;
        EXPECT_EQ(map->Copy(i)->SizeDelta(), Engine::Vector2(720, 744)) << "744 + 536 fills the 1280 canvas";
    }
}

TEST_F(LoopMapTest, AShortPictureIsEnlargedWithItsAspectKeptATallOneIsNot) {
    map->SetSprite(Picture(400, 372));  // 372 + 536 falls 372 short of 1280: doubled
    EXPECT_EQ(map->Copy(0)->SizeDelta(), Engine::Vector2(800, 744));
    EXPECT_FLOAT_EQ(map->SingleMapWidth(), 800);
    // The spacing follows the enlarged width: 800 less the overlap of 3 is 797.
    EXPECT_EQ(map->Copy(2)->AnchoredPosition(), Engine::Vector2(797, 536));

    // 900 + 536 already exceeds 1280, so the picture keeps its own size.
    map->SetSprite(Picture(500, 900));
    EXPECT_EQ(map->Copy(1)->SizeDelta(), Engine::Vector2(500, 900));

    // The size must change before SetSprite, which works out the layout. 1600 - 536 leaves 1064 to
    // fill, so a 744-high picture grows by 1064 / 744 in both directions.
    Engine::Screen::SetSize(720, 1600);  // a taller screen: the design canvas is 1600 high
    map->SetSprite(Picture(720, 744));
    EXPECT_EQ(map->Copy(0)->SizeDelta(), Engine::Vector2(720.0f * 1064 / 744, 1064));
}

TEST_F(LoopMapTest, EachMoveScrollsOneStepInThreeSecondsThenPostsOnce) {
    map->SetSprite(Engine::Sprites::Load("Art/BackGround/bg_meadow"));
    const float origin = RootX();
    for (int move = 1; move <= 3; ++move) {
        map->Move();
        // Checks on both sides of the three-second mark, at 2.9 s and 3.1 s, catch a message that
        // comes early as well as one that comes late or twice.
        world.Advance(2.9);
        EXPECT_EQ(log.Count("MapMoveEndEvent"), move - 1) << "move " << move;
        world.Advance(0.2);
        EXPECT_EQ(log.Count("MapMoveEndEvent"), move) << "move " << move;
        EXPECT_FLOAT_EQ(RootX(), origin - 100.0f * move);
    }
    // A long idle wait shows that a finished move posts nothing more.
    world.Advance(5);
    EXPECT_EQ(log.Count("MapMoveEndEvent"), 3);

    map->SetSprite(Engine::Sprites::Load("Art/BackGround/bg_forest"));  // a new stage starts at the origin
    EXPECT_FLOAT_EQ(RootX(), origin);
}

TEST_F(LoopMapTest, ThePictureCoversTheScreenHoweverFarItScrolls) {
    map->SetSprite(Engine::Sprites::Load("Art/BackGround/bg_meadow"));
    // Forty moves of 250 scroll 10000 units, while the three copies together span 2154. The
    // picture can last that long only if copies are moved round to the other side.
    map->Step = 250;
    for (int move = 0; move < 40; ++move) {
        map->Move();
        world.Advance(3.05);
        // The 720-wide screen, centred on the map, must lie inside the union of the copies.
        std::vector<std::pair<float, float>> spans;
        for (int i = 0; i < 3; ++i) {
            const float x = RootX() + map->Copy(i)->AnchoredPosition().x;
            spans.push_back({x - 360, x + 360});
        }
        std::sort(spans.begin(), spans.end());
        // Walks the sorted spans from the left edge, extending the covered part whenever the next
        // span starts inside it. A gap stops the growth, so covered stays below 360 and the check
        // fails.
        float covered = -360;
        for (auto [lo, hi] : spans)
            if (lo <= covered) covered = std::max(covered, hi);
        EXPECT_GE(covered, 360) << "after move " << move + 1;
    }
    EXPECT_EQ(log.Count("MapMoveEndEvent"), 40);
}

TEST_F(LoopMapTest, DrawnTheMapFillsTheScreenAboveTheBattleInterfaceOnly) {
    map->SetSprite(Engine::Sprites::Load("Art/BackGround/bg_meadow"));
    auto device = Engine::RenderDevice::CreateOffscreen(720, 1280);
    ASSERT_NE(device, nullptr);
    const Engine::Color inkBackground = Engine::Color::FromBytes(0x2B, 0x22, 0x38);
    // PixelAt counts rows from the top, so the height from the bottom is flipped. The three
    // channel differences are summed and compared with a small tolerance.
    auto isBackdrop = [&](int x, int yFromBottom) {
        const Engine::Color c = device->PixelAt(x, 1280 - yFromBottom);
        return std::abs(c.r - inkBackground.r) + std::abs(c.g - inkBackground.g) + std::abs(c.b - inkBackground.b) < 0.05f;
    };
    // Frames are drawn after 0 to 8 moves, up to 1840 units, which is more than two copy spacings,
    // so the pictures include copies that have been moved round.
    for (int move = 0; move < 9; ++move) {
        world.Step();
        Engine::SceneRenderer::Render(W(), *device);
        // The sample points sit just inside the screen's edges and just above the map's bottom at
        // 536, where a gap would show first.
        for (int x : {2, 360, 717})
            for (int y : {540, 900, 1275}) EXPECT_FALSE(isBackdrop(x, y)) << x << "," << y << " after " << move << " moves";
        EXPECT_TRUE(isBackdrop(360, 300)) << "the battle interface's part of the screen is left free";
        map->Step = 230;
        map->Move();
        world.Advance(3.05);
    }
}

}  // namespace
