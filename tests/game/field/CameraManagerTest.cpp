// The camera shake: it moves the camera and brings it back, overlapping shakes included; only a vital or
// critical bullet hit passed to OnPlayerHit shakes.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/field/CameraManager.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::BulletHitEvent;
using Korvane::CameraManager;

// Measures how far the camera strays from its rest position while simulated frames run. SetUp
// places a tagged camera, asserts that the manager holds one, and steps once before a test
// triggers any shake. The tests then either sample the largest offset over a time span or compare
// the final position with home.
class CameraManagerTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        Engine::GameObject* go = W().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetLocalPosition(home);
        go->AddComponent<Engine::Camera>();
        manager = CameraManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->Cam(), nullptr);
        world.Step();
    }
    Engine::Vector3 CamPos() { return manager->Cam()->GetTransform()->GetLocalPosition(); }
    // Samples after every step, counting sixty steps to a second, so 0.25 s gives 15 samples. The
    // peak is kept because a single sample could catch the shake near its centre.
    float MaxOffsetOver(double seconds) {
        float most = 0;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            most = std::max(most, Engine::Vector3::Distance(CamPos(), home));
        }
        return most;
    }
    // Away from the origin, so a shake that ended at zero instead of the starting position would
    // fail.
    const Engine::Vector3 home{0.5f, -0.25f, -10};
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, ShakesForAThirdOfASecondAndComesBack) {
    manager->ShakeCamera();
    const float most = MaxOffsetOver(0.25);
    EXPECT_GT(most, 0.1f);
    EXPECT_LE(most, 1.0f + 1e-4f);
    world.Advance(0.1);
    EXPECT_NEAR(Engine::Vector3::Distance(CamPos(), home), 0, 1e-4);
}

TEST_F(CameraManagerTest, OverlappingShakesStillEndAtHome) {
    manager->ShakeCamera();
    world.Advance(0.1);
    manager->ShakeCamera();
    // The second and third shakes start at 0.1 s and 0.3 s, each while the one before is still
    // running. Taking the displaced camera as the new home would leave a lasting offset.
    world.Advance(0.2);
    manager->ShakeCamera();
    world.Advance(0.5);
    EXPECT_NEAR(Engine::Vector3::Distance(CamPos(), home), 0, 1e-4);
}

TEST_F(CameraManagerTest, OnlyVitalOrCriticalHitsShake) {
    struct Hit {
        bool crucial, critical, shakes;
    };
    for (Hit h : {Hit{false, false, false}, Hit{true, false, true}, Hit{false, true, true}, Hit{true, true, true}}) {
        manager->OnPlayerHit(BulletHitEvent(h.crucial, h.critical));
        EXPECT_EQ(MaxOffsetOver(0.2) > 0.05f, h.shakes) << h.crucial << h.critical;
        // With the 0.2 s already sampled, this makes 0.5 s per case, so one shake cannot leak into
        // the next.
        world.Advance(0.3);
    }
    manager->OnPlayerHit(Korvane::MonsterHitEvent(5, "x", true));  // another message class: nothing
    EXPECT_FLOAT_EQ(MaxOffsetOver(0.2), 0);
}

}  // namespace
