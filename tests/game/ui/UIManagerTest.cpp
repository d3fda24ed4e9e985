// The UI facade: the battle reaches it through BattleUi; it makes the UI root on the home run, the one banner
// under the upper canvas, and the guide screen, marking a guide read only once the screen took it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/platform/Settings.h"
#include "game/events/BattleEvents.h"
#include "framework/core/UIRoot.h"
#include "framework/core/UIViewCenter.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/localization/Localization.h"
#include "framework/manager/ContextManager.h"
#include "framework/manager/UICreateManager.h"
#include "framework/manager/UIMaskManager.h"
#include "game/GameModule.h"
#include "game/data/DataCache.h"
#include "game/data/SpriteAssetCache.h"
#include "game/field/FlagBehaviour.h"
#include "game/interface/BattleUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::BattleUi;
using Korvane::FlagBehaviour;
using Korvane::GuideView;
using Korvane::UIManager;
namespace UI = Korvane::UIFrameWork;

// Registers the components, loads the data and makes both tagged canvases, but not the UI root.
// Tests that need the root call HomeRun themselves, which lets others check what the facade does
// before it exists.
class UIManagerTest : public FieldTesting::FieldTest {
protected:
    UIManagerTest() {
        Korvane::RegisterGameComponents();  // binds UIManager as the facade
        Korvane::DataCache::Instance()->LoadData();
        for (const char* tag : {"UICanvas", "UIUpperCanvas"}) {
            Engine::GameObject* canvas = W().CreateGameObject(tag, nullptr, true);
            canvas->SetTag(tag);
            canvas->AddComponent<Engine::Canvas>();
        }
    }
    // The UI root and the facade binding are held outside the world, so they have to be let go
    // here or the next test would start with them.
    ~UIManagerTest() override {
        UI::UIRoot::Release();
        BattleUi::Reset();
    }

    /// The home run shows the title and completes once it is left ("home.enter", the title's start).
    void HomeRun() {
        Engine::Task<void> home = BattleUi::ShowHomeUI();
        // Raised after ShowHomeUI has begun, since the task completes only once the title is left.
        // The two steps then give it frames to finish in.
        Korvane::UiEvents::HomeEnter.Raise();
        world.Step(2);
        EXPECT_TRUE(home.IsCompleted());
        EXPECT_FALSE(home.IsFaulted());
    }
    Korvane::DataCache& Data() { return *Korvane::DataCache::Instance(); }
    // Null both before a first guide has made the controller and when the controller has no view,
    // so tests can ask at any time.
    GuideView* View() {
        Korvane::GuideViewController* c = UIManager::Instance()->GuideController();
        return c ? c->View() : nullptr;
    }
    bool Read(int id) {
        const auto& read = Data().PlayerInfo.ReadGuide;
        return std::find(read.begin(), read.end(), id) != read.end();
    }
    // Accepts a null button as not shown, and looks at the whole parent chain, so a button under a
    // hidden parent also counts as hidden.
    static bool Shown(Engine::Button* b) { return b && b->GetGameObject()->ActiveInHierarchy(); }
};

TEST_F(UIManagerTest, IsTheFacadeAndItsHomeRunMakesTheUiRootOnce) {
    // The cast matters: the facade is held as an IBattleUi, so the manager's address is converted
    // to that base before the two are compared.
    EXPECT_EQ(&BattleUi::Current(), static_cast<Korvane::IBattleUi*>(UIManager::Instance()));
    EXPECT_EQ(UIManager::UICanvas(), W().FindWithTag("UICanvas"));
    HomeRun();
    ASSERT_TRUE(UI::UIRoot::IsInitialized());
    // Kept to compare addresses after the second home run. A new centre would have a different one
    // and would have lost the handlers registered with the first.
    UI::IViewEventCenter* center = UI::UIComponentProvider::ViewEventCenter();
    HomeRun();  // a second run keeps the centre and every handler registered with it
    EXPECT_EQ(UI::UIComponentProvider::ViewEventCenter(), center);
    EXPECT_EQ(UIManager::UIUpperCanvas(), W().FindWithTag("UIUpperCanvas"));
    Engine::Task<void> offline = BattleUi::ShowOffline();
    EXPECT_TRUE(offline.IsCompleted()) << "no time away yet";
}

TEST_F(UIManagerTest, TheBannerIsMadeOnceUnderTheUpperCanvas) {
    // No language table (no UI root) here: the banner shows the battle's own text.
    UI::UiSingleton<UI::Localization>::Destroy();
    // The first pass puts the banner under the fixture's canvas. The second removes that canvas,
    // so ShowFlag has to provide one with the same tag and a Canvas component.
    for (bool sceneHasCanvas : {true, false}) {
        SCOPED_TRACE(sceneHasCanvas ? "the scene's canvas" : "no canvas in the scene");
        Engine::GameObject* canvas = W().FindWithTag("UIUpperCanvas");
        if (!sceneHasCanvas) {
            W().Destroy(canvas);
            // Lets the destruction take effect before ShowFlag looks for a canvas.
            world.Step();
            canvas = nullptr;
        }
        BattleUi::ShowFlag("Your Turn!");
        FlagBehaviour* flag = UIManager::Instance()->Flag();
        ASSERT_NE(flag, nullptr);
        Engine::Transform* parent = flag->GetTransform()->GetParent();
        ASSERT_NE(parent, nullptr);
        if (canvas) {
            EXPECT_EQ(parent->GetGameObject(), canvas);
        }
        EXPECT_EQ(parent->GetGameObject()->Tag(), "UIUpperCanvas");
        EXPECT_NE(parent->GetGameObject()->GetComponent<Engine::Canvas>(), nullptr);
        EXPECT_EQ(flag->GetText()->GetText(), "Your Turn!");
        auto* rect = dynamic_cast<Engine::RectTransform*>(flag->GetTransform());
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 260);

        world.Advance(3);
        BattleUi::ShowFlag("Enemy's Turn!");
        EXPECT_EQ(UIManager::Instance()->Flag(), flag) << "one banner for every turn";
        EXPECT_EQ(flag->GetText()->GetText(), "Enemy's Turn!");
        // The second ShowFlag must change the text of the existing banner; a second banner would
        // make this 2.
        EXPECT_EQ(parent->ChildCount(), 1);
        // Destroying the banner checks that the manager does not keep a dangling pointer, and also
        // leaves the second pass without a banner so that it must make one.
        W().Destroy(flag->GetGameObject());
        world.Step();
        EXPECT_EQ(UIManager::Instance()->Flag(), nullptr);
    }
}

TEST_F(UIManagerTest, TheBannerSpeaksThePlayersLanguageFollowsAChangeAtOnceAndStillHandsOverToTheSideNamed) {
    FieldTesting::MessageLog log;
    log.Listen<Korvane::PlayerTurnAvailableEvent>();
    log.Listen<Korvane::MonsterTurnAvailableEvent>();
    // Makes the language table alone, without a UI root, which is enough for the banner to
    // translate the battle's text.
    UI::Localization* texts = UI::UiSingleton<UI::Localization>::Create();
    ASSERT_EQ(texts->LanguageCode(), "zh-cn") << "Chinese until the player picks another";
    BattleUi::ShowFlag("Your Turn!");
    FlagBehaviour* flag = UIManager::Instance()->Flag();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetText()->GetText(), "我的回合！");
    // Three seconds let the banner run out, and only then is the turn event expected. The side
    // must still be recognised although the text on screen is Chinese.
    world.Advance(3);
    EXPECT_EQ(log.delivered, (std::vector<std::string>{"PlayerTurnAvailableEvent"})) << "the Chinese text names the player too";

    BattleUi::ShowFlag("Enemy's Turn!");
    EXPECT_EQ(flag->GetText()->GetText(), "敌人回合！");
    // Changed while the enemy banner is still up, so the text has to be replaced without another
    // ShowFlag. The event that follows must still name the monsters, although the text changed
    // halfway.
    texts->ChangeLanguage("en");
    EXPECT_EQ(flag->GetText()->GetText(), "Enemy's Turn!") << "a banner on screen changes language at once";
    world.Advance(3);
    EXPECT_EQ(log.Count("MonsterTurnAvailableEvent"), 1);
    BattleUi::ShowFlag("Your Turn!");
    EXPECT_EQ(flag->GetText()->GetText(), "Your Turn!");

    // The choice is the player's setting: the next start opens in English.
    EXPECT_EQ(W().Settings().GetString(UI::Localization::languageKey), "en");
    // Destroying and creating the table stands in for a restart: the new one can know about
    // English only from the saved setting.
    UI::UiSingleton<UI::Localization>::Destroy();
    EXPECT_EQ(UI::UiSingleton<UI::Localization>::Create()->LanguageCode(), "en");
    UI::UiSingleton<UI::Localization>::Instance()->ChangeLanguage("klingon");
    EXPECT_EQ(W().Settings().GetString(UI::Localization::languageKey), "en") << "an unknown code changes nothing";
    // The table was created by hand here, so the test removes it itself.
    UI::UiSingleton<UI::Localization>::Destroy();
}

TEST_F(UIManagerTest, AGuideThatCannotShowStaysDueAndUnknownOrReadOnesShowNothing) {
    // No UI root yet: there is no screen to show it on.
    BattleUi::ShowGuide("player");
    EXPECT_FALSE(BattleUi::ExistGuide());
    // The guide is marked read only after the screen took it. Marking it earlier would lose the
    // guide for good when there is no screen.
    EXPECT_FALSE(Read(3001)) << "not shown, so still due";

    HomeRun();
    BattleUi::ShowGuide("nothing");
    EXPECT_FALSE(BattleUi::ExistGuide());
    EXPECT_EQ(UIManager::Instance()->GuideController(), nullptr) << "nothing to show makes no controller";

    // 3002 is the monster guide's id, as 3001 is the player's. With it already in the list,
    // ShowGuide has nothing to do.
    Data().PlayerInfo.ReadGuide = {3002};
    BattleUi::ShowGuide("monster");
    EXPECT_FALSE(BattleUi::ExistGuide()) << "already read";
    EXPECT_EQ(View(), nullptr);
}

TEST_F(UIManagerTest, PagesCounterAndPagingButtons) {
    HomeRun();
    BattleUi::ShowGuide("player");
    ASSERT_TRUE(BattleUi::ExistGuide());
    EXPECT_TRUE(Read(3001)) << "read once the screen took it";
    GuideView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject()->GetTransform()->GetParent()->GetGameObject(), W().FindWithTag("UIUpperCanvas"));

    struct Step {
        const char* press;  // "next", "prev" or nullptr (as shown)
        const char* count;
        bool prev, next;
    };
    // The steps run in order on one view, each from where the last left it. They go past both
    // ends: next at 3/3 and prev at 1/3 must leave the page and the buttons as they are.
    const std::vector<Step> steps = {
        {nullptr, "1/3", false, true}, {"next", "2/3", true, true}, {"next", "3/3", true, false},
        {"next", "3/3", true, false},  // at the end next does nothing
        {"prev", "2/3", true, true},   {"prev", "1/3", false, true}, {"prev", "1/3", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.press ? s.press : "shown") + " -> " + s.count);
        // The null test comes first because building a std::string from a null pointer is
        // undefined; the first row presses nothing.
        if (s.press && std::string(s.press) == "next") view->Next();
        if (s.press && std::string(s.press) == "prev") view->Prev();
        EXPECT_EQ(view->CountText()->GetText(), s.count);
        EXPECT_EQ(Shown(view->PrevBtn()), s.prev);
        EXPECT_EQ(Shown(view->NextBtn()), s.next);
        Engine::SpritePtr page = view->ContentImg()->GetSprite();
        ASSERT_NE(page, nullptr);
        // The sprite's number is the first character of the counter, so "2/3" expects
        // guide_shoot_2. This works only while a guide has fewer than ten pages.
        EXPECT_EQ(page->Name(), "guide_shoot_" + std::string(1, s.count[0]));
    }

    // A guide shown while one is up replaces the pages in the same view.
    BattleUi::ShowGuide("monster");
    EXPECT_EQ(View(), view);
    EXPECT_EQ(view->CountText()->GetText(), "1/2");
    EXPECT_TRUE(Read(3002));

    // One page: no paging at all.
    auto& cache = *Korvane::SpriteAssetCache::Instance();
    // Fills the view directly, past the facade, to get a guide of a single page.
    view->FillContent(cache.GetGuides({"guide_cp_1"}));
    EXPECT_EQ(view->CountText()->GetText(), "1/1");
    EXPECT_FALSE(Shown(view->PrevBtn()));
    EXPECT_FALSE(Shown(view->NextBtn()));
}

TEST_F(UIManagerTest, ClosingOrLosingTheViewEndsTheGuideAndTheNextGetsANewView) {
    HomeRun();
    BattleUi::ShowGuide("player");
    // Held as a Ref because the check after closing asks whether the view was destroyed, which a
    // raw pointer cannot tell.
    Engine::Ref<GuideView> first(View());
    ASSERT_TRUE(first);
    Korvane::UiEvents::GuideClose.Raise();
    // The close is not expected to be complete as soon as the event is raised; two steps let it
    // finish.
    world.Step(2);
    EXPECT_FALSE(BattleUi::ExistGuide());
    EXPECT_FALSE(first) << "closing destroys the view";

    BattleUi::ShowGuide("monster");
    Engine::Ref<GuideView> second(View());
    ASSERT_TRUE(second);
    EXPECT_TRUE(BattleUi::ExistGuide());
    // Taken away by anything but its close button: from that moment no guide is up.
    W().Destroy(second->GetGameObject());
    // Checked before any step, while the view is doomed but not yet removed. The guide must
    // already count as gone, so code that waits for it to close does not wait on a dying view.
    EXPECT_FALSE(BattleUi::ExistGuide());
    world.Step();
    EXPECT_FALSE(BattleUi::ExistGuide());
    EXPECT_EQ(View(), nullptr);
    Korvane::UiEvents::GuideClose.Raise();  // a close with nothing open does nothing
    world.Step(2);
    // Leaving out the first letter matches both "Error" and "error" in the log.
    EXPECT_FALSE(world.Log().ContainsSubstring("rror"));
}

}  // namespace
