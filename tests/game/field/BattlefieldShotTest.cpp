// The battlefield built from the templates and drawn headless: the avatar aiming with both arrows, a monster
// with its indicators, HP and shield bars and hint, a damage number and the turn banner, each where it
// belongs. Set MIRELO_FIELD_SHOT=<file.png> to keep the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "game/field/ArrowBehaviour.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/DamageDisplayManager.h"
#include "game/field/FieldSprites.h"
#include "game/field/FlagBehaviour.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/HpBarBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "game/field/MonsterIndicatorBehaviour.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using namespace Korvane;
using Engine::Color;
using Engine::Vector3;

float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)) * 255;
}

/// Design pixel (from the bottom-left, as the game places actors) to world units under the default camera.
Vector3 World(float x, float y) { return {(x - 360) / 100, (y - 640) / 100, 0}; }

class BattlefieldShot : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        Engine::Screen::Reset();
        Engine::GameObject* cam = W().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>();
        // The battle screen's map is UI, drawn over the world; the picture stands behind the actors here.
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* bg = W().CreateGameObject("Background");
            auto* sr = bg->AddComponent<Engine::SpriteRenderer>();
            sr->SetSprite(Engine::Sprites::Load("Art/BackGround/bg_meadow"));
            sr->SetSortingOrder(-10);
            bg->GetTransform()->SetLocalPosition(World(360 + 717.0f * float(i - 1), 536));
        }
        BuildAvatar();
        BuildMonster();
        Engine::GameObject* canvas = MakeUpperCanvas();
        flag = Instantiate("Prefab/UI/Flag", canvas->GetTransform())->GetComponent<FlagBehaviour>();
        world.Step();
        hint->ShowHint();
        world.Advance(4.3);  // the hint pops up
        flag->SetText("Your Turn!");
        world.Advance(0.6);  // the banner holds in the middle
        DamageBehaviour* number = DamageDisplayManager::Instance()->Get();
        // Where the monster puts it: its HP bar's screen position, 40 px left and 80 px up.
        number->GetTransform()->SetLocalPosition({540 - 40 - 360, 730 + 80 - 640, 0});
        number->SetValue(1280, false, true);
        world.Advance(0.3);
        device = Engine::RenderDevice::CreateOffscreen(720, 1280);
        ASSERT_NE(device, nullptr);
        Engine::SceneRenderer::Render(W(), *device);
        if (const char* path = std::getenv("MIRELO_FIELD_SHOT")) device->SavePng(path);
    }
    void TearDown() override { Engine::Screen::Reset(); }

    void BuildAvatar() {
        Engine::GameObject* avatar = Instantiate("Prefab/Avatar2");
        avatar->GetTransform()->SetLocalPosition(World(110, 600));
        Engine::GameObject* fxObject = Instantiate("Prefab/fx", avatar->GetTransform());
        fxObject->GetComponent<FxBehaviour>()->InitLayer(5);
        auto* arrow = avatar->GetComponentInChildren<ArrowBehaviour>(true);
        arrow->SetLayer(1);
        arrow->ShowCur(38);
        arrow->ShowLast(24);
        avatar->Find("avatar_body")->GetTransform()->SetLocalRotation(38);
        avatar->GetComponent<Engine::Animator>()->SetEnabled(false);  // aiming freezes the pose
        playerBar = avatar->GetComponentInChildren<HpBarBehaviour>(true);
        playerBar->Initialize(100, 72, 0);
    }

    void BuildMonster() {
        Engine::GameObject* parent = W().CreateGameObject("MonsterParent");
        parent->GetTransform()->SetLocalPosition(World(540, 600));
        Engine::GameObject* monster = W().CreateGameObject("Green Slime", parent->GetTransform());
        auto* sr = monster->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite(Engine::Sprites::Load("Art/Atlas/MonsterSpriteAtlas/monster_green_slime"));
        sr->SetSortingOrder(2);
        monster->AddComponent<Engine::Animator>()->SetController("Animation/Monster/monster_anim");
        const float height = 130;
        Engine::GameObject* bar = Instantiate("Prefab/HpBar", monster->GetTransform());
        bar->GetTransform()->SetLocalPosition({0, height * 0.01f, 0});
        monsterBar = bar->GetComponent<HpBarBehaviour>();
        monsterBar->Initialize(200, 150, 60);
        Engine::GameObject* fxObject = Instantiate("Prefab/fx", monster->GetTransform());
        fxObject->GetComponent<FxBehaviour>()->InitLayer(7);
        Engine::GameObject* row = W().CreateGameObject("Indicators", monster->GetTransform());
        row->GetTransform()->SetLocalPosition({0, (height + 75) * 0.01f, 0});
        auto* holder = row->AddComponent<IndicatorHolderBehaviour>();
        Engine::GameObject* crit = W().CreateGameObject("CriticalColl", monster->GetTransform());
        Engine::GameObject* hintObject = Instantiate("Prefab/Hint", crit->GetTransform());
        hintObject->GetTransform()->SetLocalPosition({-0.35f, 0.95f, 0});
        hint = hintObject->GetComponent<HintBehaviour>();
        world.Step();
        auto indicators = holder->SetIndicators({{"atk"}, {"guard"}, {"atk", "crtAtk"}, {"standby"}});
        indicators[0]->Executed();
        indicators[1]->WaitExecute();
        for (auto* i : indicators) i->Active(false);
    }

    /// Whether some pixel inside a world rectangle is near a colour.
    bool AnyNear(Engine::Rect area, Color want, float tolerance) const {
        for (float x = area.xMin(); x <= area.xMax(); x += 0.02f)
            for (float y = area.yMin(); y <= area.yMax(); y += 0.02f)
                if (Distance(At(x * 100 + 360, y * 100 + 640), want) < tolerance) return true;
        return false;
    }
    /// The pixel at a design point measured from the bottom-left.
    Color At(float x, float y) const { return device->PixelAt(int(x), int(1280 - y)); }

    std::unique_ptr<Engine::RenderDevice> device;
    FlagBehaviour* flag = nullptr;
    HintBehaviour* hint = nullptr;
    HpBarBehaviour* playerBar = nullptr;
    HpBarBehaviour* monsterBar = nullptr;
};

TEST_F(BattlefieldShot, EveryWidgetShowsWhereItBelongs) {
    const Color grass = Color::FromBytes(0x7B, 0xC9, 0x6F);
    const Color shieldPurple = Color::FromBytes(0x9A, 0x64, 0xF2);
    // The player's gauge under the feet: filled on the left (72 %), empty on the right.
    const float barLeft = 110 - 59, barY = 600 - 22;
    EXPECT_LT(Distance(At(barLeft + 20, barY), grass), 60) << "the player's HP fill";
    EXPECT_GT(Distance(At(barLeft + 110, barY), grass), 60) << "past 72 % the gauge is empty";
    // The monster's shield (60 of 200) is drawn over its HP on the left of its gauge, above its head.
    const Engine::Rect shield = monsterBar->ShieldSprite().Sprite->WorldBounds();
    EXPECT_NEAR(shield.width, 1.18f * 0.3f, 0.02f);
    EXPECT_TRUE(AnyNear(shield, shieldPurple, 60)) << "the monster's shield";
    EXPECT_TRUE(AnyNear(monsterBar->HpSprite().Sprite->WorldBounds(), Color::FromBytes(0xE0, 0x48, 0x4F), 60))
        << "the monster's HP beside it";
    // The banner holds across the battlefield, dusk ribbon behind white text.
    const Color dusk = Color::FromBytes(0x5B, 0x4B, 0x8A);
    bool ribbon = false;
    for (int x = 40; x < 680 && !ribbon; x += 8) ribbon = Distance(At(float(x), 900 + 30), dusk) < 40;
    EXPECT_TRUE(ribbon) << "the turn banner";
    // The critical number's burst (ember) around its place.
    bool burst = false;
    const Color ember = Color::FromBytes(0xF2, 0x6B, 0x3A);
    for (int x = 430; x < 610 && !burst; x += 4)
        for (int y = 770; y < 850 && !burst; y += 4) burst = Distance(At(float(x), float(y)), ember) < 50;
    EXPECT_TRUE(burst) << "the critical damage number";
}

}  // namespace
