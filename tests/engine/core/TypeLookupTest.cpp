// Finding components by type: the memoized cast must land on the right subobject for every dynamic type, and
// the world's per-type index must follow components being added, deactivated and destroyed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// An interface that is not a Component, placed so that it sits at a different offset in each type below.
struct ITarget {
    virtual ~ITarget() = default;
    virtual int Id() const = 0;
};
struct Pad {
    virtual ~Pad() = default;
    double filler[3] = {};
};

class Plain : public Component {};
class Targeted : public Component, public ITarget {
public:
    int Id() const override { return 1; }
};
// Component is not the first base: its subobject and the interface's sit elsewhere than in Targeted.
class PaddedTarget : public Pad, public Component, public ITarget {
public:
    int Id() const override { return 2; }
};
class DeeperTarget : public Targeted {
public:
    int Id() const override { return 3; }
    int extra[5] = {};
};

TEST(ComponentAs, LandsOnTheInterfaceOfEachTypeAndInstance) {
    Testing::HeadlessWorld world;
    World& w = world.World();
    GameObject* a = w.CreateGameObject("A");
    GameObject* b = w.CreateGameObject("B");
    // Interleaved, and twice per type: the second instance of a type is answered from the memo.
    std::vector<Component*> made = {a->AddComponent<Targeted>(),    a->AddComponent<Plain>(),
                                    a->AddComponent<PaddedTarget>(), b->AddComponent<DeeperTarget>(),
                                    b->AddComponent<Targeted>(),    b->AddComponent<PaddedTarget>(),
                                    b->AddComponent<Plain>(),       b->AddComponent<DeeperTarget>()};
    for (int round = 0; round < 2; ++round)
        for (Component* c : made) {
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(ComponentAs<ITarget>(c), dynamic_cast<ITarget*>(c));
            EXPECT_EQ(ComponentAs<Targeted>(c), dynamic_cast<Targeted*>(c));
            EXPECT_EQ(ComponentAs<PaddedTarget>(c), dynamic_cast<PaddedTarget*>(c));
            EXPECT_EQ(ComponentAs<Plain>(c), dynamic_cast<Plain*>(c));
        }
    ASSERT_NE(a->GetComponent<ITarget>(), nullptr);
    EXPECT_EQ(a->GetComponent<ITarget>()->Id(), 1);
    std::vector<int> ids;
    for (ITarget* t : b->GetComponents<ITarget>()) ids.push_back(t->Id());
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2, 3}));
    EXPECT_EQ(ComponentAs<ITarget>(nullptr), nullptr);
}

class FindByType : public Testing::WorldTest {};

TEST_F(FindByType, SeesComponentsAddedAfterAnEarlierSearch) {
    EXPECT_EQ(W().FindObjectOfType<ITarget>(), nullptr);
    auto* padded = W().CreateGameObject("P")->AddComponent<PaddedTarget>();
    EXPECT_EQ(W().FindObjectOfType<ITarget>(), static_cast<ITarget*>(padded));
    auto* targeted = W().CreateGameObject("T")->AddComponent<Targeted>();
    EXPECT_EQ(W().FindObjectsOfType<ITarget>(), (std::vector<ITarget*>{padded, targeted}));
    EXPECT_EQ(W().FindObjectOfType<Targeted>(), targeted);
}

TEST_F(FindByType, ForgetsDestroyedComponentsAndKeepsCreationOrder) {
    auto* first = W().CreateGameObject("1")->AddComponent<Targeted>();
    auto* second = W().CreateGameObject("2")->AddComponent<DeeperTarget>();
    auto* third = W().CreateGameObject("3")->AddComponent<Targeted>();
    ASSERT_EQ(W().FindObjectOfType<Targeted>(), first);
    W().Destroy(first->GetGameObject());
    // Doomed but not yet gone: no longer found, in this frame already.
    EXPECT_EQ(W().FindObjectOfType<Targeted>(), second);
    world.Step();
    EXPECT_EQ(W().FindObjectsOfType<Targeted>(), (std::vector<Targeted*>{second, third}));
    W().Destroy(second);  // the component alone
    world.Step();
    EXPECT_EQ(W().FindObjectsOfType<ITarget>(), (std::vector<ITarget*>{third}));
    // Made after the removal: found behind the survivors.
    auto* fourth = W().CreateGameObject("4")->AddComponent<PaddedTarget>();
    EXPECT_EQ(W().FindObjectsOfType<ITarget>(), (std::vector<ITarget*>{third, fourth}));
}

TEST_F(FindByType, SkipsInactiveAndDisabledUnlessAsked) {
    GameObject* parent = W().CreateGameObject("Parent");
    auto* hidden = W().CreateGameObject("Hidden", parent->GetTransform())->AddComponent<Targeted>();
    auto* shown = W().CreateGameObject("Shown")->AddComponent<Targeted>();
    parent->SetActive(false);
    EXPECT_EQ(W().FindObjectOfType<Targeted>(), shown);
    EXPECT_EQ(W().FindObjectOfType<Targeted>(true), hidden);
    parent->SetActive(true);
    EXPECT_EQ(W().FindObjectOfType<Targeted>(), hidden);
    hidden->SetEnabled(false);
    EXPECT_EQ(W().FindObjectsOfType<Targeted>(), (std::vector<Targeted*>{shown}));
    EXPECT_EQ(W().FindObjectsOfType<Targeted>(true), (std::vector<Targeted*>{hidden, shown}));
}

TEST(FindByTypeAcrossWorlds, ANewWorldStartsItsOwnIndex) {
    Testing::HeadlessWorld world;
    auto* old = world.World().CreateGameObject("Old")->AddComponent<Targeted>();
    ASSERT_EQ(world.World().FindObjectOfType<Targeted>(), old);
    world.Restart();
    EXPECT_EQ(world.World().FindObjectOfType<Targeted>(), nullptr);
    auto* fresh = world.World().CreateGameObject("New")->AddComponent<Targeted>();
    EXPECT_EQ(world.World().FindObjectOfType<Targeted>(), fresh);
}

}  // namespace
