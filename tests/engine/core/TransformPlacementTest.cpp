// A transform keeps its world placement (matrix, depth, rectangle) until something it derives from changes.
// Random edits of a mixed tree must never leave a stale answer: each is compared, bit for bit, with the
// placement worked out afresh from the raw fields, also inside the hooks and destructors a destruction runs.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

// ---- The placement from first principles: every level worked out again from the fields alone. ----

Rect FreshRect(const Transform* t) {
    const RectTransform* rt = t->AsRect();
    if (!rt) return {};
    const Rect pr = t->GetParent() ? FreshRect(t->GetParent()) : Rect{};
    const Vector2 amin = rt->AnchorMin(), amax = rt->AnchorMax(), pivot = rt->Pivot(), size = rt->SizeDelta();
    const float w = pr.width * (amax.x - amin.x) + size.x;
    const float h = pr.height * (amax.y - amin.y) + size.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// A rectangle's z is its raw field; a plain transform's local position is all raw.
Vector3 FreshLocalPosition(const Transform* t) {
    const RectTransform* rt = t->AsRect();
    if (!rt) return t->GetLocalPosition();
    const Rect pr = t->GetParent() ? FreshRect(t->GetParent()) : Rect{};
    const Vector2 amin = rt->AnchorMin(), amax = rt->AnchorMax(), pivot = rt->Pivot(), at = rt->AnchoredPosition();
    const float refX = amin.x + (amax.x - amin.x) * pivot.x;
    const float refY = amin.y + (amax.y - amin.y) * pivot.y;
    return {pr.x + pr.width * refX + at.x, pr.y + pr.height * refY + at.y, t->GetLocalPosition().z};
}

Transform::Affine FreshLocalToWorld(const Transform* t) {
    Transform::Affine m = Transform::MakeAffine(FreshLocalPosition(t), t->GetLocalRotation(), t->GetLocalScale());
    for (const Transform* p = t->GetParent(); p; p = p->GetParent())
        m = m.Then(Transform::MakeAffine(FreshLocalPosition(p), p->GetLocalRotation(), p->GetLocalScale()));
    return m;
}

float FreshWorldZ(const Transform* t) {
    float z = FreshLocalPosition(t).z;
    for (const Transform* p = t->GetParent(); p; p = p->GetParent()) z += FreshLocalPosition(p).z;
    return z;
}

// Float compares would call 0 and -0 the same and a NaN never equal; the cache must give the same bits.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}
bool Same(const Transform::Affine& a, const Transform::Affine& b) {
    return Same(a.a, b.a) && Same(a.b, b.b) && Same(a.c, b.c) && Same(a.d, b.d) && Same(a.tx, b.tx) &&
           Same(a.ty, b.ty);
}

/// Empty when every read of t matches the fresh placement; else what differed.
std::string Mismatch(const Transform* t) {
    std::ostringstream out;
    const Transform::Affine m = FreshLocalToWorld(t);
    const float z = FreshWorldZ(t);
    if (!Same(t->LocalToWorld(), m)) out << " matrix";
    if (!Same(t->GetPosition(), Vector3{m.tx, m.ty, z})) out << " position";
    if (!Same(t->GetLocalPosition(), FreshLocalPosition(t))) out << " local position";
    const Vector2 w = m.Apply({3.5f, -2.25f});
    if (!Same(t->TransformPoint({3.5f, -2.25f, 1}), Vector3{w.x, w.y, 1 + z})) out << " point";
    if (const RectTransform* rt = t->AsRect(); rt && !Same(rt->GetRect(), FreshRect(t))) out << " rect";
    std::string s = out.str();
    return s.empty() ? s : t->GetGameObject()->Name() + ":" + s;
}

// ---- Witnesses: read their own placement where the destruction flush calls them. ----

struct Tally {
    int wrong = 0, calls = 0;
    std::string first;
    void Check(const Transform* t) {
        ++calls;
        if (std::string m = Mismatch(t); !m.empty() && wrong++ == 0) first = m;
    }
};

class PlacementWitness : public Engine::Component {
public:
    Tally* tally = nullptr;
    ~PlacementWitness() override {
        // The flush has cut the object loose from its parent by now: it answers as a root.
        if (tally) tally->Check(GetTransform());
    }

protected:
    void OnDestroy() override {
        if (tally) tally->Check(GetTransform());
    }
};

TEST(TransformPlacement, RandomEditsOfAMixedTreeReadAsAFreshWalkBitForBit) {
    Tally tally;  // before the world: the witnesses' destructors run when it goes
    Testing::HeadlessWorld headless;
    Engine::World& w = headless.World();
    std::mt19937 random(11);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto v2 = [&](float lo, float hi) { return Vector2{real(lo, hi), real(lo, hi)}; };
    auto v3 = [&](float lo, float hi) { return Vector3{real(lo, hi), real(lo, hi), real(lo, hi)}; };
    // Anchors and pivots from the few values screens use, and some in between.
    auto fraction = [&] {
        static const float kinds[] = {0, 0.5f, 1, 0.25f};
        return pick(3) ? kinds[pick(4)] : real(0, 1);
    };
    auto anchor = [&] { return Vector2{fraction(), fraction()}; };
    auto scale = [&] {
        static const float kinds[] = {1, 2, 0.5f, -1};
        return pick(2) ? Vector3{kinds[pick(4)], kinds[pick(4)], 1} : v3(0.25f, 3);
    };

    std::vector<Engine::Ref<GameObject>> objects;
    int made = 0;
    auto make = [&](GameObject* parent) {
        const bool rect = pick(4) != 0;
        GameObject* go = w.CreateGameObject("N" + std::to_string(made++), parent ? parent->GetTransform() : nullptr,
                                            rect);
        go->AddComponent<PlacementWitness>()->tally = &tally;
        if (RectTransform* rt = go->GetRectTransform()) {
            rt->SetAnchorMin(anchor());
            rt->SetAnchorMax(anchor());
            rt->SetSizeDelta(v2(0, 400));
        }
        objects.emplace_back(go);
        return go;
    };
    auto live = [&] {
        std::vector<GameObject*> out;
        for (auto& r : objects)
            if (GameObject* go = r.Get(); go && !go->IsDoomed()) out.push_back(go);
        return out;
    };
    for (int i = 0; i < 16; ++i) make(objects.empty() || !pick(5) ? nullptr : objects[pick(objects.size())].Get());

    int checked = 0;
    for (int step = 0; step < 3000; ++step) {
        std::vector<GameObject*> all = live();
        if (all.size() < 6) all.push_back(make(all.empty() ? nullptr : all[pick(all.size())]));
        // Read everything first, so that there is a cached answer to go stale.
        for (GameObject* g : all) (void)g->GetTransform()->GetPosition();
        GameObject* go = all[pick(all.size())];
        Transform* t = go->GetTransform();
        RectTransform* rt = go->GetRectTransform();
        Transform* other = all[pick(all.size())]->GetTransform();
        const int what = static_cast<int>(pick(19));
        switch (what) {
            case 0: t->SetLocalPosition(v3(-300, 300)); break;
            case 1: t->SetLocalRotation(pick(3) ? 90.0f * static_cast<float>(pick(4)) : real(-180, 180)); break;
            case 2: t->SetLocalScale(scale()); break;
            case 3: t->SetPosition(v3(-300, 300)); break;
            case 4: t->SetRotation(real(-180, 180)); break;
            case 5:
            case 6: t->SetParent(pick(5) ? other : nullptr, pick(2) != 0); break;
            case 7: t->SetSiblingIndex(static_cast<int>(pick(4))); break;
            case 8: go->SetActive(!go->ActiveSelf()); break;
            case 9: make(go); break;
            case 10: Engine::Destroy(go); break;
            case 11: w.Step(); break;  // the destruction flush
            case 12: if (rt) rt->SetAnchorMin(anchor()); break;
            case 13: if (rt) rt->SetAnchorMax(anchor()); break;
            case 14: if (rt) rt->SetPivot(anchor()); break;
            case 15: if (rt) rt->SetAnchoredPosition(v2(-200, 200)); break;
            case 16: if (rt) rt->SetSizeDelta(v2(-50, 500)); break;
            case 17: if (rt) rt->SetSizeWithCurrentAnchors(static_cast<int>(pick(2)), real(0, 600)); break;
            case 18: {  // depth alone: a rectangle's x and y stay where its anchors put them
                const Vector3 p = t->GetLocalPosition();
                t->SetLocalPosition({p.x, p.y, real(-5, 5)});
                break;
            }
        }
        for (GameObject* g : live()) {
            const std::string m = Mismatch(g->GetTransform());
            ASSERT_EQ(m, "") << "step " << step << ", edit " << what << " of " << go->Name();
            ++checked;
        }
    }
    EXPECT_GT(checked, 20000);
    w.Step();
    EXPECT_EQ(tally.wrong, 0) << tally.first;
    EXPECT_GT(tally.calls, 200) << "the destruction hooks read their placement";
}

// The chain that made reads cost the square of the depth: a screen's nesting, every level with its own anchors,
// edited at the top, in the middle and at the leaf, read at every level in between.
TEST(TransformPlacement, AnEditAnywhereInADeepChainReachesEveryLevelBelowAndNoneAbove) {
    Testing::HeadlessWorld headless;
    Engine::World& w = headless.World();
    std::vector<RectTransform*> chain;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = w.CreateGameObject("L" + std::to_string(i), chain.empty() ? nullptr : chain.back(), true);
        RectTransform* rt = go->GetRectTransform();
        rt->SetAnchorMin({0.1f, 0.2f});
        rt->SetAnchorMax({0.9f, 0.7f});
        rt->SetPivot({0.25f, 0.75f});
        rt->SetSizeDelta({i == 0 ? 720.0f : 4.0f, i == 0 ? 1280.0f : -6.0f});
        rt->SetLocalRotation(i % 3 == 0 ? 7.5f : 0.0f);
        chain.push_back(rt);
    }
    struct Edit {
        const char* what;
        int level;
        void (*apply)(RectTransform*);
    };
    const Edit edits[] = {
        {"size of the root", 0, [](RectTransform* r) { r->SetSizeDelta({450, 800}); }},
        {"pivot in the middle", 6, [](RectTransform* r) { r->SetPivot({0.5f, 0.5f}); }},
        {"anchors in the middle", 5, [](RectTransform* r) { r->SetAnchorMax({1, 1}); }},
        {"scale of the root", 0, [](RectTransform* r) { r->SetLocalScale({0.625f, 0.625f, 1}); }},
        {"rotation near the top", 1, [](RectTransform* r) { r->SetLocalRotation(-30); }},
        {"depth in the middle", 4, [](RectTransform* r) { r->SetLocalPosition({r->GetLocalPosition().x, r->GetLocalPosition().y, 2.5f}); }},
        {"anchored position of the leaf", 11, [](RectTransform* r) { r->SetAnchoredPosition({3, 4}); }},
        {"width by the current anchors", 3, [](RectTransform* r) { r->SetSizeWithCurrentAnchors(0, 100); }},
    };
    for (const Edit& edit : edits) {
        std::vector<Transform::Affine> before;
        for (RectTransform* level : chain) before.push_back(level->LocalToWorld());
        const Vector3 leafBefore = chain.back()->GetPosition();
        edit.apply(chain[static_cast<size_t>(edit.level)]);
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(Mismatch(chain[i]), "") << edit.what << ", level " << i;
            if (static_cast<int>(i) < edit.level) {
                EXPECT_TRUE(Same(chain[i]->LocalToWorld(), before[i])) << edit.what << " moved level " << i;
            }
        }
        EXPECT_FALSE(Same(chain.back()->LocalToWorld(), before.back()) && Same(chain.back()->GetPosition(), leafBefore))
            << edit.what << " should move the leaf";
    }
}

}  // namespace
