// The pointer hit test walks the UI from the top and stops at the first hit; it must answer what the draw
// list (bottom first, the order the screen is painted in) answers from its top: the same widget at every
// point, through masks, canvas groups that let rays through, hidden and disabled widgets, canvas order, and
// canvases nested in others.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRuntime.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class RaycastTest : public Testing::UiTest {
protected:
    RaycastTest() {
        back = AddImage("Back", 0, 0, 720, 1280);
        // A list clipped by a mask, whose items reach past it.
        auto* list = AddRect("List", 100, 100, 300, 200);
        list->GetGameObject()->AddComponent<Engine::RectMask2D>();
        for (int i = 0; i < 4; ++i) items.push_back(AddImage("Item" + std::to_string(i), 0, float(i) * 90, 360, 80, list));
        // A panel whose group lets rays through to what lies under it.
        glass = AddRect("Glass", 50, 500, 400, 300);
        glassGroup = glass->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        glassGroup->SetBlocksRaycasts(false);
        AddImage("Pane", 0, 0, 400, 300, glass);
        AddImage("Under", 100, 550, 200, 100);
        label = AddRect("Label", 300, 900, 300, 60)->GetGameObject()->AddComponent<Engine::Text>();
        label->SetText("tap here");
        decoration = AddImage("Decoration", 250, 880, 200, 200)->GetGameObject()->GetComponent<Engine::Image>();
        decoration->SetRaycastTarget(false);
        hidden = AddImage("Hidden", 0, 1000, 720, 200)->GetGameObject();
        hidden->SetActive(false);
        // An upper canvas drawn above, and one behind the world below everything whatever its order.
        upper = W().CreateGameObject("Upper", nullptr, true);
        upper->AddComponent<Engine::Canvas>()->SetSortingOrder(10);
        upper->AddComponent<Engine::CanvasScaler>();
        AddImage("Popup", 200, 300, 200, 200, upper->GetTransform());
        behind = W().CreateGameObject("Behind", nullptr, true);
        auto* behindCanvas = behind->AddComponent<Engine::Canvas>();
        behindCanvas->SetBehindWorld(true);
        behindCanvas->SetSortingOrder(50);
        behind->AddComponent<Engine::CanvasScaler>();
        AddImage("Sky", 0, 0, 720, 1280, behind->GetTransform());
        W().Step();
    }

    Engine::UIRuntime& Runtime() { return Engine::UIRuntime::For(W()); }

    // Raycast against the top of RaycastAll over a grid of points, some on the edges of the widgets.
    // walkAnswers: whether the walk from the top must answer itself (it leaves a canvas it does not know of, as
    // one whose component is destroyed but not yet flushed, to the list).
    void ExpectSameHitsEverywhere(const std::string& what, bool walkAnswers = true) {
        int differences = 0;
        for (float y = 0; y <= 1280; y += 25)
            for (float x = 0; x <= 720; x += 25) {
                const Engine::Vector2 p = Design(x, y);
                const auto all = Runtime().RaycastAll(p);
                Engine::GameObject* expected = all.empty() ? nullptr : all.front();
                // The walk from the top must answer itself: Raycast falls back on the list when it does not,
                // which would hide a walk that gave up.
                Engine::Graphic* top = nullptr;
                if (!Engine::FindTopRayTarget(p, Runtime().Canvases(), top) && walkAnswers && ++differences <= 3)
                    ADD_FAILURE() << what << ": at (" << x << ", " << y << ") the walk from the top did not answer";
                if (Runtime().Raycast(p) != expected && ++differences <= 3)
                    ADD_FAILURE() << what << ": at (" << x << ", " << y << ") hit "
                                  << (Runtime().Raycast(p) ? Runtime().Raycast(p)->Name() : "nothing") << ", the list's top is "
                                  << (expected ? expected->Name() : "nothing");
            }
    }

    std::string HitAt(float x, float y) {
        Engine::GameObject* hit = Runtime().Raycast(Design(x, y));
        return hit ? hit->Name() : "nothing";
    }

    Engine::RectTransform* back = nullptr;
    std::vector<Engine::RectTransform*> items;
    Engine::RectTransform* glass = nullptr;
    Engine::CanvasGroup* glassGroup = nullptr;
    Engine::Text* label = nullptr;
    Engine::Image* decoration = nullptr;
    Engine::GameObject* hidden = nullptr;
    Engine::GameObject* upper = nullptr;
    Engine::GameObject* behind = nullptr;
};

TEST_F(RaycastTest, TheTopWidgetUnderThePointIsTheOneTheDrawListPutsOnTop) {
    // A few points checked by name, so that both answers being wrong alike would still show.
    EXPECT_EQ(HitAt(250, 350), "Popup") << "the upper canvas is over the list";
    EXPECT_EQ(HitAt(120, 150), "Item0");
    EXPECT_EQ(HitAt(430, 150), "Back") << "an item past its mask is not hit there";
    EXPECT_EQ(HitAt(150, 600), "Under") << "the glass pane lets the ray through";
    EXPECT_EQ(HitAt(60, 520), "Back");
    EXPECT_EQ(HitAt(310, 910), "Label") << "the decoration above it takes no rays";
    EXPECT_EQ(HitAt(100, 1100), "Back") << "a hidden widget takes no rays";

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool walkAnswers = true;  // until the next frame
    };
    Engine::GameObject* nested = nullptr;
    const std::vector<Change> changes = {
        {"as built", [] {}},
        {"glass blocks rays", [&] { glassGroup->SetBlocksRaycasts(true); }},
        {"hidden shown", [&] { hidden->SetActive(true); }},
        {"an item disabled", [&] { items[0]->GetGameObject()->GetComponent<Engine::Image>()->SetEnabled(false); }},
        {"the list scrolled", [&] { items[0]->GetParent()->GetChild(1)->AsRect()->SetAnchoredPosition({-40, 30}); }},
        {"upper canvas under the main one", [&] { upper->GetComponent<Engine::Canvas>()->SetSortingOrder(-5); }},
        {"a canvas nested in the list, above everything", [&] {
             nested = W().CreateGameObject("Nested", items[2]->GetParent(), true);
             nested->AddComponent<Engine::Canvas>()->SetSortingOrder(40);
             AddImage("Dropdown", 0, 0, 500, 600, nested->GetTransform());
         }},
        {"a second nested canvas in the list, under the first", [&] {
             Engine::GameObject* under = W().CreateGameObject("NestedUnder", items[3]->GetParent(), true);
             under->AddComponent<Engine::Canvas>()->SetSortingOrder(40);  // a tie: hierarchy order decides
             under->GetTransform()->SetAsFirstSibling();
             AddImage("Menu", 0, 0, 300, 700, under->GetTransform());
         }},
        {"a nested canvas behind the world (a battle map)", [&] {
             Engine::GameObject* map = W().CreateGameObject("Map", glass, true);
             auto* canvas = map->AddComponent<Engine::Canvas>();
             canvas->SetBehindWorld(true);
             canvas->SetSortingOrder(-10);
             AddImage("MapTiles", 0, 0, 720, 1280, map->GetTransform());
         }},
        {"the glass hidden, and the map with it", [&] { glass->GetGameObject()->SetActive(false); }},
        {"the nested canvas's component destroyed", [&] { Engine::Destroy(nested->GetComponent<Engine::Canvas>()); }, false},
        {"the back taken away", [&] { Engine::Destroy(back->GetGameObject()); }},
    };
    for (const Change& change : changes) {
        change.apply();
        ExpectSameHitsEverywhere(change.what, change.walkAnswers);
        W().Step();
        ExpectSameHitsEverywhere(std::string(change.what) + ", a frame later");
    }
}

}  // namespace
