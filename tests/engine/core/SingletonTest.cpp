/*
 * Checks how the three singleton helpers create, find, replace and forget their instance. The
 * component kind lives in a world, so its tests step frames and restart the run, while the UI and
 * plain kinds are used without one. Their state is reached through static calls, not through an
 * object the test holds.
 */
#include <gtest/gtest.h>

#include "engine/core/Singletons.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class ScoreManager : public SingletonComponent<ScoreManager> {
public:
    int awakenings = 0;

protected:
    void OnSingletonAwake() override { ++awakenings; }
};

class Singletons : public Testing::WorldTest {};

TEST_F(Singletons, InstanceMakesAKeptObjectNamedAfterTheType) {
    // Asking whether there is an instance must not make one.
    EXPECT_FALSE(ScoreManager::HasInstance());
    ScoreManager* m = ScoreManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject()->Name(), "ScoreManager");
    EXPECT_TRUE(m->GetGameObject()->IsKeptAcrossLoads());
    EXPECT_EQ(ScoreManager::Instance(), m);
    // Instance was called twice by now, but the component woke once.
    EXPECT_EQ(m->awakenings, 1);
    W().LoadScene(1);
    world.Step();
    EXPECT_EQ(ScoreManager::Instance(), m) << "kept across scene loads";
}

TEST_F(Singletons, AnExistingComponentInTheSceneIsAdopted) {
    GameObject* go = W().CreateGameObject("Managers");
    go->SetActive(false);
    auto* existing = go->AddComponent<ScoreManager>();  // not awake yet: inactive
    // The search has to reach inactive objects as well, or a second manager would be made beside
    // this one.
    EXPECT_EQ(ScoreManager::Instance(), existing);
}

TEST_F(Singletons, ASecondComponentDestroysItsOwnObject) {
    ScoreManager* first = ScoreManager::Instance();
    GameObject* other = W().CreateGameObject("Other");
    // The object is destroyed during the step, so it is checked through a Ref and not through the
    // raw pointer.
    Ref<GameObject> otherRef(other);
    other->AddComponent<ScoreManager>();
    world.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(ScoreManager::Instance(), first);
}

TEST_F(Singletons, DestroyingTheRegisteredOneLeavesNothingForTheRestOfTheRun) {
    ScoreManager* m = ScoreManager::Instance();
    W().Destroy(m->GetGameObject());
    world.Step();
    EXPECT_FALSE(ScoreManager::HasInstance());
    EXPECT_TRUE(ScoreManager::IsDestroyed());
    EXPECT_EQ(ScoreManager::Instance(), nullptr) << "no new one is made after shutdown-like destruction";
    world.Restart();  // a new run starts afresh
    EXPECT_FALSE(ScoreManager::IsDestroyed());
    EXPECT_NE(ScoreManager::Instance(), nullptr);
}

struct Centre {
    int value = 0;

private:
    // The constructor is private, so the friend declaration is what lets UiSingleton make a
    // Centre.
    friend class UiSingleton<Centre>;
    Centre() = default;
};

struct Table {
    int loads = 0;
};

TEST(PlainAndUiSingletons, CreateReplacesDestroyForgetsAndPlainIsMadeOnce) {
    EXPECT_EQ(UiSingleton<Centre>::Instance(), nullptr);
    Centre* a = UiSingleton<Centre>::Create();
    a->value = 1;
    // From here on a must not be used, since its object has been replaced.
    Centre* b = UiSingleton<Centre>::Create();
    EXPECT_EQ(UiSingleton<Centre>::Instance(), b);
    EXPECT_EQ(b->value, 0) << "Create replaces the earlier one";
    UiSingleton<Centre>::Destroy();
    EXPECT_EQ(UiSingleton<Centre>::Instance(), nullptr);

    // Made once per process, so a repeated run finds the count the last one left.
    const int before = PlainSingleton<Table>::Instance().loads;
    PlainSingleton<Table>::Instance().loads++;
    EXPECT_EQ(PlainSingleton<Table>::Instance().loads, before + 1);
    EXPECT_EQ(&PlainSingleton<Table>::Instance(), &PlainSingleton<Table>::Instance());
}

}  // namespace
