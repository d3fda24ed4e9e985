// Canvases keep answers between frames: the world's UI keeps the sorted canvas list, and each canvas keeps its
// scaler's answer for the screen. Both must always be what a fresh look would find, whatever changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRuntime.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::Canvas;
using Engine::GameObject;

// Each answer the engine keeps is held against one found anew. The first test compares the sorted
// canvas list with names written out by hand, the second with AllSortedFresh, and both ask for the
// list before an edit so that a stale one could show. The fit test compares the canvas's factor
// and rectangle with the scaler's formula, once in the frame after a change and once more in a
// frame without one. Names turns a list into text such as "Normal(0) Tie(0) ", so that a failure
// shows which canvas stands where.
std::string Names(const std::vector<Canvas*>& canvases) {
    std::string out;
    for (const Canvas* c : canvases) out += c->GetGameObject()->Name() + "(" + std::to_string(c->GetSortingOrder()) + ") ";
    return out;
}

TEST(CanvasOrder, AnswersByOrderThenByEnablingAndLeavesNestedCanvasesOut) {
    Testing::HeadlessWorld world;
    Engine::World& w = world.World();
    auto make = [&](const char* name, int order, GameObject* parent = nullptr) {
        GameObject* go = w.CreateGameObject(name, parent ? parent->GetTransform() : nullptr, true);
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        return go;
    };
    GameObject* upper = make("Upper", 10);
    GameObject* normal = make("Normal", 0);
    make("Tie", 0);
    // Order -3 would put Nested at the very front if nested canvases were listed, so its absence
    // below cannot be mistaken for a place further back.
    make("Nested", -3, normal);
    EXPECT_EQ(Names(Canvas::AllSorted()), "Normal(0) Tie(0) Upper(10) ");
    upper->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Names(Canvas::AllSorted()), "Upper(-1) Normal(0) Tie(0) ");
    normal->SetActive(false);
    EXPECT_EQ(Names(Canvas::AllSorted()), "Upper(-1) Tie(0) ");
    normal->SetActive(true);  // enabled again, so it now comes after the tie
    EXPECT_EQ(Names(Canvas::AllSorted()), "Upper(-1) Tie(0) Normal(0) ");
    Engine::Destroy(upper);
    EXPECT_EQ(Names(Canvas::AllSorted()), "Tie(0) Normal(0) ") << "gone at once, before the frame's end";
}

// Random edits of everything the list reads, each after the list was asked for (so that a kept one exists to
// go stale), compared with the list found afresh.
TEST(CanvasOrder, RandomEditsKeepTheSortedListAsAFreshOne) {
    Testing::HeadlessWorld world;
    Engine::World& w = world.World();
    std::mt19937 random(26);
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
    std::vector<Engine::Ref<GameObject>> objects;
    auto make = [&](GameObject* parent) {
        GameObject* go = w.CreateGameObject("O" + std::to_string(objects.size()), parent ? parent->GetTransform() : nullptr, true);
        // About half the objects get a canvas. Orders run only from -2 to 2, so ties are frequent
        // and the order of enabling has to settle them.
        if (pick(2)) go->AddComponent<Canvas>()->SetSortingOrder(int(pick(5)) - 2);
        objects.emplace_back(go);
        return go;
    };
    // The empty check comes first, so pick is not called with 0 and the first object is a root;
    // later ones are roots about one time in three.
    for (int i = 0; i < 10; ++i) make(objects.empty() || pick(3) == 0 ? nullptr : objects[pick(objects.size())].Get());
    auto live = [&] {
        std::vector<GameObject*> out;
        for (auto& r : objects)
            if (GameObject* go = r.Get(); go && !go->IsDoomed()) out.push_back(go);
        return out;
    };
    int nonEmpty = 0;
    for (int step = 0; step < 600; ++step) {
        std::vector<GameObject*> all = live();
        if (all.size() < 5) all.push_back(make(nullptr));
        GameObject* go = all[pick(all.size())];
        GameObject* other = all[pick(all.size())];
        (void)Canvas::AllSorted();
        Canvas* canvas = go->GetComponent<Canvas>();
        switch (pick(10)) {
            case 0: go->SetActive(!go->ActiveSelf()); break;
            case 1:
                if (canvas) canvas->SetEnabled(!canvas->Enabled());
                break;
            case 2:
                if (canvas) canvas->SetSortingOrder(int(pick(5)) - 2);
                break;
            case 3:
                // A parent taken from below go would close the hierarchy into a loop, so such a
                // pair is passed over.
                if (!other->GetTransform()->IsChildOf(go->GetTransform()))
                    go->GetTransform()->SetParent(pick(3) ? other->GetTransform() : nullptr, false);
                break;
            case 4:
                if (!canvas) go->AddComponent<Canvas>()->SetSortingOrder(int(pick(5)) - 2);
                break;
            case 5:
                if (canvas) Engine::Destroy(canvas);
                break;
            case 6: Engine::Destroy(go); break;
            case 7: make(go); break;
            case 8: go->GetTransform()->SetAsFirstSibling(); break;
            case 9: w.Step(); break;  // the destruction flush
        }
        // Taken as a copy, so the later calls cannot change it. The names are compared first
        // because they read well in a failure; the pointers then settle that the very same
        // canvases are meant.
        const std::vector<Canvas*> kept = Canvas::AllSorted();
        ASSERT_EQ(Names(kept), Names(Canvas::AllSortedFresh())) << "step " << step;
        ASSERT_EQ(kept, Canvas::AllSortedFresh()) << "step " << step;
        if (!kept.empty()) ++nonEmpty;
    }
    // Two empty lists are equal too, so more than half of the 600 steps must have had something to
    // sort.
    EXPECT_GT(nonEmpty, 300) << "the edits left canvases to sort";
}

// A canvas fitted frame after frame against one made afresh with the same scaler, through every change the
// fit reads.
TEST(CanvasFit, FollowsTheScreenAndTheScalerAsAFreshCanvasWould) {
    // The screen size is shared by the whole process, so it is reset here and again at the end, to
    // keep sizes from passing between tests.
    Engine::Screen::Reset();
    Testing::HeadlessWorld world;
    Engine::World& w = world.World();
    GameObject* go = w.CreateGameObject("Canvas", nullptr, true);
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<Engine::CanvasScaler>();
    auto* rt = go->GetTransform()->AsRect();
    // Worked out from the scaler's own formula and the screen, without making anything: a new object would
    // move the world's counts and hide a kept answer that went stale.
    float byHand = 1;  // the factor a canvas without a scaler keeps
    auto expectAsFresh = [&](const std::string& what) {
        const float sw = float(Engine::Screen::Width()), sh = float(Engine::Screen::Height());
        const Engine::CanvasScaler* s = go->GetComponent<Engine::CanvasScaler>();
        // The scaler is looked up whether enabled or not, so a disabled one still decides the
        // factor. With none, the factor last seen is expected to stay.
        const float want = s ? s->ScaleFor(Engine::Screen::Width(), Engine::Screen::Height()) : byHand;
        const float got = canvas->GetScaleFactor();
        // A kept factor must have the very bits a new calculation gives, with no margin for
        // rounding.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << what << ": scale " << got << " against " << want;
        // The size is in canvas units, the position in pixels: a 360 by 640 screen at factor 0.5
        // wants a size of 720 by 1280, centred at (180, 320).
        EXPECT_EQ(rt->SizeDelta(), (Engine::Vector2{sw / want, sh / want})) << what;
        EXPECT_EQ(rt->AnchoredPosition(), (Engine::Vector2{sw / 2, sh / 2})) << what;
        EXPECT_EQ(rt->AnchorMin(), (Engine::Vector2{0.5f, 0.5f})) << what;
        EXPECT_EQ(rt->Pivot(), (Engine::Vector2{0.5f, 0.5f})) << what;
        EXPECT_EQ(go->GetTransform()->GetLocalScale().x, want) << what;
        byHand = got;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters: each change works on what the earlier ones left. The scaler pointer is
    // captured by reference, and once it is destroyed no entry may use it until the last one
    // assigns the new component.
    const std::vector<Change> changes = {
        {"as made", [] {}},
        {"a wider screen of the same height", [] { Engine::Screen::SetSize(900, 1280); }},
        {"a larger screen", [] { Engine::Screen::SetSize(1080, 1920); }},
        {"a taller screen of the same width", [] { Engine::Screen::SetSize(1080, 2400); }},
        {"a landscape screen", [] { Engine::Screen::SetSize(1920, 1080); }},
        {"fit the height", [&] { scaler->SetMatchWidthOrHeight(1); }},
        {"a shorter screen of the same width", [] { Engine::Screen::SetSize(1920, 900); }},
        {"halfway", [&] { scaler->SetMatchWidthOrHeight(0.5f); }},
        {"another design size", [&] { scaler->SetReferenceResolution({1080, 1920}); }},
        {"the rectangle written by someone else", [&] { rt->SetSizeDelta({3, 4}); }},
        {"the factor set by hand", [&] { canvas->SetScaleFactor(3); }},
        {"the anchors written by someone else", [&] { rt->SetAnchorMin({0, 0}); }},
        {"the scaler disabled (it still scales)", [&] { scaler->SetEnabled(false); }},
        {"the screen back", [] { Engine::Screen::Reset(); }},
        {"the scaler gone", [&] { Engine::Destroy(scaler); }},
        {"a smaller screen without a scaler", [] { Engine::Screen::SetSize(360, 640); }},
        {"a scaler again", [&] { scaler = go->AddComponent<Engine::CanvasScaler>(); }},
    };
    w.Step();
    for (const Change& change : changes) {
        change.apply();
        // The first frame has to take the change in; the second has nothing new to read and must
        // leave the same answer.
        w.Step();
        expectAsFresh(change.what);
        w.Step();
        expectAsFresh(std::string(change.what) + ", a frame later");
    }
    Engine::Screen::Reset();
}

}  // namespace
