// Four toasts over the battle, drawn headless: each a dark pill with cream text, 80 design pixels below the one
// before. Set MIRELO_PLAY_SHOTS=<folder> to keep the picture (battle-toasts.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/RectTransform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "tests/support/Shots.h"
#include "tests/game/autoplay/PlayWorld.h"

namespace {

using namespace PlayTesting;

class ToastShot : public PlayTest {
protected:
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }
    static constexpr int Width = 360, Height = 640;
};

TEST_F(ToastShot, FourToastsOverTheBattle) {
    Boot(0, false);
    Data().PlayerInfo.ReadGuide = {3001, 3002, 3003};  // the picture is of the battle, not of its guides
    ASSERT_TRUE(Data().SaveInfoToLocal());
    log.clear();
    world.Restart();
    RegisterGameComponents();
    Boot(0, false);
    ASSERT_TRUE(PlayUntil([&] { return Count("PlayerTurnAvailableEvent") >= 1; }, 30));
    world.Advance(0.6);  // the banner has left

    ToastManager* toasts = ToastManager::Instance();
    std::vector<ToastClipBehaviour*> shown;
    for (const std::string* text : {&DataCache::ToastFireWithoutBullet, &DataCache::ToastNoNeedLoad,
                                    &DataCache::ToastMoveBeforeAvatarTurn, &DataCache::ToastFireUsedBullet}) {
        shown.push_back(toasts->AppendToast(*text));
        ASSERT_NE(shown.back(), nullptr);
        world.Advance(0.2);
    }
    world.Advance(0.2);
    ASSERT_EQ(toasts->ActiveClips(), shown);

    auto device = Testing::RenderShot(W(), Width, Height, "battle-toasts.png");
    ASSERT_NE(device, nullptr);

    // Canvas positions are screen pixels; a design pixel is Width / 720 of them here.
    const float px = static_cast<float>(Width) / 720.0f;
    float lastY = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Engine::RectTransform* r = shown[i]->Rect();
        const Engine::Vector3 at = r->GetPosition();
        EXPECT_NEAR(at.x, Width / 2.0f, 0.5f) << i;
        if (i > 0) {
            EXPECT_NEAR(lastY - at.y, 80 * px, 0.5f) << "toast " << i << " is 80 design pixels lower";
        }
        lastY = at.y;
        const Engine::Rect own = r->GetRect();
        // The pill is dark just inside its left end, and cream text lights pixels inside it.
        const Engine::Color edge = device->ScreenPixel({at.x + (own.xMin() + 20) * px, at.y});
        EXPECT_LT(edge.r + edge.g + edge.b, 1.0f) << "toast " << i << " pill";
        int cream = 0;
        for (float x = own.xMin() + 40; x < own.xMax() - 40; x += 1)
            for (float y = -15; y <= 15; y += 1) {
                const Engine::Color c = device->ScreenPixel({at.x + x * px, at.y + y * px});
                cream += c.r > 0.85f && c.g > 0.8f && c.b > 0.7f;
            }
        EXPECT_GT(cream, 20) << "toast " << i << " text";
    }
}

}  // namespace
