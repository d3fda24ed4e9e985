// The battlefield drawn headless in the middle of real play: the player aiming its second shot (both arrows, its
// HP and shield gauge), the monster with its intent indicators and HP bar; the turn banner; the moment after a hit
// with the damage number. Set MIRELO_PLAY_SHOTS=<folder> to keep the pictures (battle-banner.png, battle-aim.png,
// battle-hit.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/field/ArrowBehaviour.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/FlagBehaviour.h"
#include "game/ui/UIManager.h"
#include "game/field/HpBarBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "tests/support/Shots.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

class BattlefieldPlayShot : public PlayTest {
protected:
    // A small phone screen: the game scales to it, and the pictures stay small.
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }

    /// Renders the frame as it stands; keeps it when asked to.
    void Shoot(const std::string& name) {
        auto device = Testing::RenderShot(W(), Width, Height, name);
        ASSERT_NE(device, nullptr);
    }

    static constexpr int Width = 360, Height = 640;
};

TEST_F(BattlefieldPlayShot, AimingAndHittingInStageSeven) {
    // Stage 7 opens with a horn beetle, which guards first: start there with a fresh player.
    Boot(0);
    Data().PlayerInfo.StageLevel = 7;
    Data().PlayerInfo.ReadGuide = {3001, 3002, 3003};  // the pictures are of the battle, not of its guides
    ASSERT_TRUE(Data().SaveInfoToLocal());
    log.clear();
    world.Restart();
    RegisterGameComponents();
    Boot(0);
    ASSERT_EQ(Data().PlayerInfo.StageLevel, 7);
    bot->ThinkPause = 0.05f;  // aim while the banner still holds
    bot->AimPause = 0.8f;

    // The second turn's banner holds over the battlefield.
    ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnStartEvent") + Count("MonsterTurnEndEvent") >= 2; }, 60));
    world.Advance(0.7);
    FlagBehaviour* flag = UIManager::Instance()->Flag();
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->GetGameObject()->ActiveInHierarchy());
    auto* label = flag->GetGameObject()->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "我的回合！") << "the player's turn, in the language of a fresh start";
    Shoot("battle-banner.png");

    ASSERT_TRUE(PlayUntil([&] { return bot->Stats().Aims == 2; }, 120));
    world.Advance(0.1);
    Player* player = CurPlayer();
    ASSERT_NE(player, nullptr);
    // The shield a finisher or charge effect raises, so the picture shows the player's shield gauge too.
    ASSERT_NE(player->HpBar(), nullptr);
    player->HpBar()->GainShield(60);
    EXPECT_GT(player->HpBar()->GetShield(), 0);
    ArrowBehaviour* arrow = player->Arrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->SolidArrow()->GetGameObject()->ActiveInHierarchy()) << "the current aim";
    EXPECT_TRUE(arrow->DashedArrow()->GetGameObject()->ActiveInHierarchy()) << "the last shot's aim";
    Monster* monster = CurMonster();
    ASSERT_NE(monster, nullptr);
    auto* indicators = monster->GetGameObject()->GetComponentInChildren<IndicatorHolderBehaviour>();
    ASSERT_NE(indicators, nullptr) << "the monster's intent row";
    EXPECT_GT(indicators->GetTransform()->ChildCount(), 0);
    Shoot("battle-aim.png");

    const int hits = bot->Stats().Hits;
    ASSERT_TRUE(PlayUntil([&] { return bot->Stats().Hits > hits; }, 10))
        << "hits " << hits << " shots " << bot->Stats().Shots << " launch " << bot->LastShot()->Launch.x << ","
        << bot->LastShot()->Launch.y << " t " << bot->LastShot()->FlightTime;
    world.Advance(0.25);
    std::vector<DamageBehaviour*> numbers;
    for (DamageBehaviour* d : W().FindObjectsOfType<DamageBehaviour>())
        if (d->GetGameObject()->ActiveInHierarchy()) numbers.push_back(d);
    EXPECT_FALSE(numbers.empty()) << "the hit's damage number";
    Shoot("battle-hit.png");
}

}  // namespace
