// The kept sprite draw order against a full walk of the hierarchy, through random edits of everything the
// order depends on: a change the kept list misses shows as a difference at the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteDrawOrder.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::SpriteDrawOrder;
using Engine::SpriteRenderer;

// Makes random edits to a world of objects and sprite renderers and, after each batch, compares
// the list from SpriteDrawOrder::Get with SpriteDrawOrder::Walk and with a walk written out in the
// fixture. One generator in the fixture picks both the object and the change, so a run repeats
// from its seed. Objects are held as Ref handles because edits destroy some while the list still
// has their entry. The renderers share one sprite, since only having a sprite or not matters to
// the order. A second test checks the order on four named objects.
Engine::SpritePtr Dot() {
    static const Engine::SpritePtr sprite = Engine::Sprite::FromBytes(
        "dot", "test/dot", Engine::Sprite::Kind::Vector,
        std::make_shared<const std::string>("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>"));
    return sprite;
}

class SpriteDrawOrderTest : public Testing::WorldTest {
protected:
    GameObject* Pick() {
        // Handles that have gone null are dropped here, before the index is drawn, so the modulo
        // runs over live entries and an empty list gives null instead of a division by zero.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        return objects.empty() ? nullptr : objects[rng() % objects.size()].Get();
    }
    SpriteRenderer* PickRenderer() {
        GameObject* go = Pick();
        if (!go) return nullptr;
        // The first renderer in component order is the one returned; an object may have none, so
        // callers must expect null even when an object was picked.
        for (const auto& c : go->Components())
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) return sr;
        return nullptr;
    }
    GameObject* Make() {
        // Two times in three the new object goes under a random existing one. It becomes a root
        // otherwise, or when nothing is left to pick.
        GameObject* parent = rng() % 3 ? Pick() : nullptr;
        GameObject* go = W().CreateGameObject("O" + std::to_string(made++), parent ? parent->GetTransform() : nullptr);
        for (int n = int(rng() % 3); n > 0; --n) {  // none, one or two renderers
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->SetSortingOrder(int(rng() % 4));
            // About one renderer in six stays without a sprite, so that both walks have something
            // to leave out and a later sprite edit can bring it in.
            if (rng() % 6) sr->SetSprite(Dot());
        }
        objects.emplace_back(go);
        return go;
    }
    // One random change of what the draw order depends on; returns its name for the failure message.
    std::string Edit() {
        switch (rng() % 12) {
            case 0: Make(); return "create";
            case 1: if (GameObject* go = Pick()) go->SetActive(!go->ActiveSelf()); return "activity";
            case 2: {
                GameObject* go = Pick();
                // One time in four the object moves to the root. The parent is picked
                // independently, so it can turn out to be the object itself or one of its
                // descendants.
                GameObject* parent = rng() % 4 ? Pick() : nullptr;
                if (go) go->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr);
                return "parent";
            }
            case 3: if (GameObject* go = Pick()) go->GetTransform()->SetSiblingIndex(int(rng() % 4)); return "sibling index";
            case 4:
            case 5: if (SpriteRenderer* sr = PickRenderer()) sr->SetSortingOrder(int(rng() % 4)); return "sorting order";
            case 6: if (SpriteRenderer* sr = PickRenderer()) sr->SetEnabled(!sr->Enabled()); return "enabled";
            case 7: if (SpriteRenderer* sr = PickRenderer()) sr->SetSprite(sr->GetSprite() ? nullptr : Dot()); return "sprite";
            case 8: {
                if (GameObject* go = Pick()) go->AddComponent<SpriteRenderer>()->SetSprite(Dot());
                return "add renderer";
            }
            case 9: if (SpriteRenderer* sr = PickRenderer()) W().Destroy(sr); return "destroy renderer";
            case 10: if (GameObject* go = Pick()) W().Destroy(go); return "destroy object";
            default: world.Step(); return "frame";  // flushes what was destroyed
        }
    }
    // What the renderer drew before the order was kept, written out here on its own: depth first from the
    // roots, a subtree left out under an inactive or destroyed object, enabled renderers with a sprite in
    // component order, then a stable sort by sorting order.
    std::vector<SpriteRenderer*> Reference() {
        std::vector<SpriteRenderer*> out;
        std::function<void(Engine::Transform*)> visit = [&](Engine::Transform* t) {
            GameObject* go = t->GetGameObject();
            // Destroyed objects stay reachable until a frame flushes them, so the doomed check is
            // needed for asks made between the two. Returning here also cuts off the whole
            // subtree.
            if (!go->ActiveSelf() || go->IsDoomed()) return;
            for (const auto& c : go->Components())
                if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()); sr && sr->Enabled() && sr->GetSprite()) out.push_back(sr);
            for (Engine::Transform* child : t->Children()) visit(child);
        };
        for (Engine::Transform* root : W().Roots()) visit(root);
        // The sort must be stable: renderers with equal sorting orders keep the hierarchy order in
        // which the walk pushed them.
        std::stable_sort(out.begin(), out.end(),
                         [](SpriteRenderer* a, SpriteRenderer* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
        return out;
    }
    static std::vector<std::string> Names(const std::vector<SpriteRenderer*>& list) {
        std::vector<std::string> out;
        for (SpriteRenderer* sr : list) out.push_back(sr->Name() + "#" + std::to_string(sr->GetSortingOrder()));
        return out;
    }
    std::mt19937 rng{19};
    std::vector<Ref<GameObject>> objects;
    int made = 0;
};

TEST_F(SpriteDrawOrderTest, RandomEditsGiveTheSameListAsTheFullWalk) {
    for (int i = 0; i < 40; ++i) Make();
    // One instance lives through all four seeds, so whatever it keeps is carried from ask to ask;
    // a new one per step would have nothing stale to show.
    SpriteDrawOrder order;
    for (int seed = 0; seed < 4; ++seed) {
        // Only the generator restarts, with seeds 19 to 22. The world and its objects carry on
        // from the previous round.
        rng.seed(19 + seed);
        for (int step = 0; step < 1500; ++step) {
            std::string edits;
            for (int n = int(rng() % 3) + 1; n > 0; --n) edits += Edit() + " ";  // one to three edits between asks
            const std::vector<SpriteRenderer*> want = Reference();
            // The full walk is checked first, so a failure in the next comparison points at the
            // kept list and not at the rules of the walk.
            ASSERT_EQ(SpriteDrawOrder::Walk(W()), want) << "the full walk itself, after " << edits;
            const std::vector<SpriteRenderer*>& got = order.Get(W());
            ASSERT_EQ(got, want) << "after " << edits << "(seed " << seed << ", step " << step << ")\n"
                                 << ::testing::PrintToString(Names(got)) << "\n"
                                 << ::testing::PrintToString(Names(want));
        }
        while (objects.size() < 30) Make();
    }
}

TEST_F(SpriteDrawOrderTest, OrderIsBySortingOrderThenHierarchy) {
    auto add = [&](const char* name, GameObject* parent, int sortingOrder) {
        GameObject* go = W().CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(Dot());
        sr->SetSortingOrder(sortingOrder);
        return go;
    };
    GameObject* a = add("a", nullptr, 1);
    add("a1", a, 0);
    add("b", nullptr, 0);
    add("a2", a, 1);
    SpriteDrawOrder order;
    // The walk meets a, a1, a2, b with orders 1, 0, 1, 0. Sorting moves a1 and b to the front and
    // keeps a before a2, although a2 was created after b.
    EXPECT_EQ(Names(order.Get(W())), (std::vector<std::string>{"a1#0", "b#0", "a#1", "a2#1"}));
    // Now b is walked before a and its children, so b and a1 swap within order 0 while a and a2
    // stay as they were. No sorting order changed, so the kept list has to notice the sibling move
    // alone.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(Names(order.Get(W())), (std::vector<std::string>{"b#0", "a1#0", "a#1", "a2#1"}));
}

}  // namespace
