// ComponentProvider: centres found in the scene or made through the bound manager, and never answered stale
// once their component has been destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Singletons.h"
#include "game/interface/ComponentProvider.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Korvane::ComponentProvider;
using Korvane::ISoundCenter;

struct SoundLog : ISoundCenter {
    std::vector<std::string> played;
    void PlayUISound(const std::string& s) override { played.push_back("ui:" + s); }
    void PlayBattleSound(const std::string& s) override { played.push_back("battle:" + s); }
    void PlayStageSound(const std::string& s) override { played.push_back("stage:" + s); }
    void PlayAvatarSound(const std::string& s) override { played.push_back("avatar:" + s); }
};

/// A stand-in placed in the scene, as a test of the battle flow would do.
class SceneSound final : public Engine::Component, public SoundLog {};

/// A manager in the shape of the real ones: a singleton component implementing the interface.
class SoundManagerStandIn final : public Engine::SingletonComponent<SoundManagerStandIn>, public SoundLog {};

class ComponentProviderTest : public Testing::WorldTest {
protected:
    // The bindings are process-wide and the game's modules make them: start from none, whatever ran before.
    void SetUp() override { ComponentProvider::Reset(); }
    void TearDown() override { ComponentProvider::Reset(); }
};

TEST_F(ComponentProviderTest, FindsACentreInTheSceneAndForgetsItOnceDestroyed) {
    EXPECT_EQ(ComponentProvider::SoundCenter(), nullptr) << "nothing implements it and nothing is bound";
    auto* placed = W().CreateGameObject("Sound")->AddComponent<SceneSound>();
    ASSERT_EQ(ComponentProvider::SoundCenter(), placed);
    ComponentProvider::SoundCenter()->PlayStageSound("bgm");
    EXPECT_EQ(placed->played, (std::vector<std::string>{"stage:bgm"}));

    W().Destroy(placed->GetGameObject());
    EXPECT_EQ(ComponentProvider::SoundCenter(), placed) << "a destroyed object answers until the frame ends";
    world.Step();
    EXPECT_EQ(ComponentProvider::SoundCenter(), nullptr);
}

TEST_F(ComponentProviderTest, TheBoundManagerIsCreatedOnFirstReadAndMadeAgainInANewWorld) {
    ComponentProvider::BindManager<ISoundCenter, SoundManagerStandIn>();
    ISoundCenter* first = ComponentProvider::SoundCenter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, static_cast<ISoundCenter*>(SoundManagerStandIn::Instance()));
    EXPECT_NE(W().Find("SoundManagerStandIn"), nullptr);
    EXPECT_EQ(ComponentProvider::SoundCenter(), first);
    EXPECT_EQ(ComponentProvider::PlayerCenter(), nullptr) << "each interface has its own binding";

    world.Restart();
    ISoundCenter* second = ComponentProvider::SoundCenter();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, static_cast<ISoundCenter*>(SoundManagerStandIn::Instance()));
}

}  // namespace
