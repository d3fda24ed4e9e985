// ActiveInHierarchy keeps its last answer until an object's activity or a parent changes anywhere in the
// world; these edits must never leave a stale answer, also inside the hooks that a change itself runs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::GameObject;

// The answer from first principles: the object and every parent up to the root are active themselves.
bool WalkedActive(const GameObject* go) {
    for (; go; go = go->ParentObject())
        if (!go->ActiveSelf()) return false;
    return true;
}

// What the witnesses saw; kept outside them, since destroyed ones go with the world's flush.
struct Tally {
    int wrong = 0, calls = 0;
};

// Writes down, in its activity hooks, what its object and a watched one answer against a fresh walk.
class Witness : public Engine::Component {
public:
    GameObject* watched = nullptr;
    Tally* tally = nullptr;

protected:
    void OnEnable() override { Check(); }
    void OnDisable() override { Check(); }
    void OnDestroy() override { Check(); }

private:
    void Check() {
        if (!tally) return;
        ++tally->calls;
        if (GetGameObject()->ActiveInHierarchy() != WalkedActive(GetGameObject())) ++tally->wrong;
        if (watched && watched->ActiveInHierarchy() != WalkedActive(watched)) ++tally->wrong;
    }
};

TEST(Activity, RandomShowsHidesMovesAndDestructionsAlwaysAnswerAsAFreshWalk) {
    Tally tally;  // before the world: the witnesses' last hooks run when it goes
    Testing::HeadlessWorld world;
    Engine::World& w = world.World();
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
    std::vector<Engine::Ref<GameObject>> objects;
    auto make = [&](GameObject* parent) {
        GameObject* go = w.CreateGameObject("Node", parent ? parent->GetTransform() : nullptr);
        Witness* witness = go->AddComponent<Witness>();
        witness->tally = &tally;
        objects.emplace_back(go);
        return go;
    };
    for (int i = 0; i < 12; ++i) make(objects.empty() ? nullptr : objects[pick(objects.size())].Get());
    auto live = [&] {
        std::vector<GameObject*> out;
        for (auto& r : objects)
            if (GameObject* go = r.Get(); go && !go->IsDoomed()) out.push_back(go);
        return out;
    };
    int checked = 0;
    for (int step = 0; step < 400; ++step) {
        std::vector<GameObject*> all = live();
        if (all.size() < 4) all.push_back(make(nullptr));
        GameObject* go = all[pick(all.size())];
        GameObject* other = all[pick(all.size())];
        for (auto& r : objects)
            if (GameObject* g = r.Get()) g->GetComponent<Witness>()->watched = other;
        // Ask first, so that a cached answer exists to go stale.
        for (GameObject* g : all) (void)g->ActiveInHierarchy();
        switch (pick(6)) {
            case 0:
            case 1: go->SetActive(!go->ActiveSelf()); break;
            case 2: go->GetTransform()->SetParent(pick(4) ? other->GetTransform() : nullptr, false); break;
            case 3: make(go); break;
            case 4: Engine::Destroy(go); break;
            case 5: w.Step(); break;  // the destruction flush
        }
        for (GameObject* g : live()) {
            ASSERT_EQ(g->ActiveInHierarchy(), WalkedActive(g)) << "step " << step;
            ++checked;
        }
    }
    for (auto& r : objects)
        if (GameObject* g = r.Get()) g->GetComponent<Witness>()->watched = nullptr;  // may go before the watcher
    w.Step();
    EXPECT_EQ(tally.wrong, 0);
    EXPECT_GT(checked, 1000);
    EXPECT_GT(tally.calls, 20) << "the hooks ran, inside the changes";
}

}  // namespace
