// Finding components by type: the memoized cast must land on the right subobject for every dynamic type, and
// the world's per-type index must follow components being added, deactivated and destroyed.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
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

TEST_F(FindByType, AComponentAddedToADoomedObjectGoesWithIt) {
    GameObject* go = W().CreateGameObject("Going");
    go->AddComponent<Targeted>();
    W().Destroy(go);
    go->AddComponent<Targeted>();  // after the Destroy, in the same frame: freed with its object
    world.Step();
    EXPECT_TRUE(W().FindObjectsOfType<Targeted>(true).empty());
    auto* fresh = W().CreateGameObject("Fresh")->AddComponent<Targeted>();
    EXPECT_EQ(W().FindObjectsOfType<Targeted>(true), (std::vector<Targeted*>{fresh}));
}

TEST_F(FindByType, AComponentAddedByADestructionHookGoesWithItsObject) {
    Testing::Journal journal;
    GameObject* go = W().CreateGameObject("Going");
    auto* first = go->AddComponent<Testing::Recorder>(&journal, "first");
    first->onDestroy = [&journal](Testing::Recorder& r) {
        r.GetGameObject()->AddComponent<Testing::Recorder>(&journal, "late");
    };
    W().Destroy(go);
    world.Step();
    EXPECT_TRUE(W().FindObjectsOfType<Testing::Recorder>(true).empty());
    const Testing::Journal tail(journal.end() - 6, journal.end());
    EXPECT_EQ(tail, (Testing::Journal{"first.OnDisable", "first.OnDestroy", "late.Awake", "late.OnEnable",
                                      "late.OnDisable", "late.OnDestroy"}));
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


// The per-type lists against a walk over every live component in creation order, through random edits:
// components of four types (the interface at a different place in each) added to new and old objects,
// objects made under others, switched off and on, components disabled, either destroyed alone or with their
// object, frames run (the flush drops what it frees, searched or not yet). Every search must agree.
class FindByTypeAgainstAFullWalk : public Testing::WorldTest {
protected:
    std::vector<Ref<Component>> made;  // creation order
    std::vector<Ref<GameObject>> objects;

    template <class T>
    std::vector<T*> Walk(bool includeInactive) {
        std::vector<T*> out;
        for (const Ref<Component>& ref : made) {
            Component* c = ref.Get();
            if (!c || c->IsDoomed() || (!includeInactive && !c->IsActiveAndEnabled())) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    void Compare(int step) {
        for (bool includeInactive : {false, true}) {
            SCOPED_TRACE(testing::Message() << typeid(T).name() << " at step " << step << " inactive "
                                            << includeInactive);
            const std::vector<T*> expected = Walk<T>(includeInactive);
            ASSERT_EQ(W().FindObjectsOfType<T>(includeInactive), expected);
            ASSERT_EQ(W().FindObjectOfType<T>(includeInactive), expected.empty() ? nullptr : expected.front());
        }
    }
    GameObject* AnyObject(std::mt19937& rng) {
        std::vector<GameObject*> live;
        for (auto& ref : objects)
            if (GameObject* go = ref.Get(); go && !go->IsDoomed()) live.push_back(go);
        return live.empty() ? nullptr : live[rng() % live.size()];
    }
    Component* AnyComponent(std::mt19937& rng) {
        std::vector<Component*> live;
        for (auto& ref : made)
            if (Component* c = ref.Get(); c && !c->IsDoomed()) live.push_back(c);
        return live.empty() ? nullptr : live[rng() % live.size()];
    }
    Component* AddAny(GameObject* go, unsigned kind) {
        switch (kind % 4) {
            case 0: return go->AddComponent<Plain>();
            case 1: return go->AddComponent<Targeted>();
            case 2: return go->AddComponent<PaddedTarget>();
            default: return go->AddComponent<DeeperTarget>();
        }
    }
};

TEST_F(FindByTypeAgainstAFullWalk, AgreesThroughRandomEdits) {
    std::mt19937 rng(20261225);
    int searched = 0, flushedAfterSearch = 0;
    for (int step = 0; step < 3000; ++step) {
        const unsigned action = rng() % 10;
        GameObject* some = AnyObject(rng);
        if (action <= 2 || !some) {
            // A new object, a root or under another, with one or two components.
            GameObject* go = W().CreateGameObject("o", some && rng() % 2 ? some->GetTransform() : nullptr);
            objects.emplace_back(go);
            made.emplace_back(AddAny(go, rng()));
            if (rng() % 2) made.emplace_back(AddAny(go, rng()));
        } else if (action == 3) {
            made.emplace_back(AddAny(some, rng()));  // an older object: behind every component made since
        } else if (action == 4) {
            if (Component* c = AnyComponent(rng)) W().Destroy(c);
        } else if (action == 5) {
            W().Destroy(some);
        } else if (action == 6) {
            some->SetActive(!some->ActiveSelf());
        } else if (action == 7) {
            if (Component* c = AnyComponent(rng)) c->SetEnabled(!c->Enabled());
        } else if (action == 8) {
            flushedAfterSearch += searched > 0;
            searched = 0;
            world.Step();
        }
        // Not every step nor every type: components pile up unsearched between searches and flushes, and
        // each type's list lags behind by its own amount when the flush comes.
        if (action == 9) {
            ++searched;
            const unsigned types = rng();
            if (types & 1) Compare<ITarget>(step);
            if (types & 2) Compare<Targeted>(step);
            if (types & 4) Compare<PaddedTarget>(step);
            if (types & 8) Compare<DeeperTarget>(step);
            if (types & 16) Compare<Plain>(step);
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(flushedAfterSearch, 100);  // the flush met lists that were already searched, many times
}

}  // namespace
