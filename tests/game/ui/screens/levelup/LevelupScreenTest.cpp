// The level-up screen on the shipped tables: it opens on the home overlay's "levelup.enter" (once, however
// often that comes), lists the bullets in battle first, buys ranks through the progress store, which saves
// them, and shows "Max" wherever no rank can be bought. The screen drawn headless: set
// MIRELO_PLAY_SHOTS=<folder> to keep levelup-max.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/core/UiHandlerSet.h"
#include "game/GameModule.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/data/JsonRecorder.h"
#include "game/interface/BattleUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "game/ui/screens/levelup/BulletLevelupBehaviour.h"
#include "game/ui/screens/levelup/LevelupFormat.h"
#include "game/ui/screens/levelup/LevelupView.h"
#include "game/ui/screens/levelup/LevelupViewController.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"
#include "tests/support/Shots.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/game/ui/screens/HubScreenTest.h"

namespace {

using namespace Korvane;
namespace UIF = Korvane::UIFrameWork;

// Costs change to thousands only above 1000, so 1000 stays "1000" and 1001 reads "1k". At most two
// decimals are kept and trailing zeros dropped: 2345 is 2.345 thousand and reads "2.35k", 1500
// reads "1.5k". The 1005 case pins the decimal half going up to "1.01k", and 999999 shows that
// rounding may reach "1000k" with no larger unit. Attacks round to the nearest whole number,
// halves up, and a result of zero gives an empty text.
TEST(LevelupTexts, CostsAboveAThousandInThousandsAndAttacksRounded) {
    const struct {
        int cost;
        const char* text;
    } costs[] = {{0, "0"}, {999, "999"}, {1000, "1000"}, {1001, "1k"}, {1500, "1.5k"}, {2500, "2.5k"},
                 {2345, "2.35k"}, {1005, "1.01k"}, {999999, "1000k"}, {12340, "12.34k"}};
    for (const auto& c : costs) EXPECT_EQ(LevelupFormat::CostText(c.cost), c.text) << c.cost;
    const struct {
        float atk;
        const char* text;
    } atks[] = {{0, ""}, {0.4f, ""}, {0.5f, "1"}, {12.49f, "12"}, {12.5f, "13"}, {207.0f, "207"}};
    for (const auto& a : atks) EXPECT_EQ(LevelupFormat::AtkText(a.atk), a.text) << a.atk;
}

/// The hub's world with a new player and the home overlay's "levelup.enter" step.
class LevelupScreen : public UiTesting::HubScreenTest {
protected:
    // The step registered here is the controller's static Enter, so no level-up controller has to
    // exist before the event is posted.
    LevelupScreen() { StartUi(UiEvents::LevelupEnter, &LevelupViewController::Enter, "home levelup.enter"); }

    /// Opens the screen as the hub button does, and closes the first visit's guide with its close button.
    LevelupView* Open() {
        Post(UiEvents::LevelupEnter);
        // Guide() is null once the player's EnterLevelUp is set, so later visits skip this tap.
        // Left open, the guide would be up over the rows that the tests go on to tap.
        if (GuideView* guide = Guide()) Tap(guide->CloseBtn()->GetGameObject());
        return View();
    }
    // Null whenever no level-up screen is up, because the controller goes away with its screen.
    // View() passes that null on, which is why the tests assert the result of Open() before using
    // it.
    LevelupViewController* Controller() { return W().FindObjectOfType<LevelupViewController>(); }
    LevelupView* View() {
        LevelupViewController* c = Controller();
        return c ? c->View() : nullptr;
    }
    // Searches the whole world instead of asking the controller, so a second screen that the
    // controller does not know about would still be counted.
    std::vector<LevelupView*> Views() { return W().FindObjectsOfType<LevelupView>(); }
    GuideView* Guide() {
        GuideViewController* c = UIManager::HasInstance() ? UIManager::Instance()->GuideController() : nullptr;
        return c ? c->View() : nullptr;
    }
    // The saved array is in the same order as the player's knapsack, so one index serves for both
    // the file and Player().BulletInKnapsack.
    static int SavedRank(const Engine::Json& saved, size_t knapsackIndex) {
        return saved["BulletInKnapsack"][knapsackIndex]["Rank"].get<int>();
    }
    /// The player at rank, owning bullets of the first configurations at the given ranks, slots as given.
    void SetPlayer(int rank, int coin, const std::vector<int>& bulletRanks, std::vector<int> slots) {
        // Changes the player in memory only and leaves Atk alone. Call it before Open(), since the
        // rows are built from the player the screen finds on opening.
        Player().Rank = rank;
        Player().Coin = coin;
        Player().BulletInKnapsack.clear();
        // Knapsack entry i is built from configuration i. The slots therefore name knapsack
        // positions, while the rows and the UI events identify a bullet by its configuration or
        // its info.
        for (size_t i = 0; i < bulletRanks.size(); ++i)
            Player().BulletInKnapsack.emplace_back(Data().BulletConfigs.at(i), bulletRanks[i], std::nullopt);
        Player().BulletInUsing = std::move(slots);
    }
    // The price of the bullet's next rank at the rank it has now. It changes with each purchase,
    // so a test that needs the price paid must read it before the click.
    int Cost(size_t knapsackIndex) { return Player().BulletInKnapsack.at(knapsackIndex).CoinCost(); }
    // Dereferences the row found, so the rank must be in the table. The character test asks for it
    // only in the case that buys.
    int RankCost(int rank) { return Data().FindRank(rank)->Cost; }
};

// Covers three ways of asking for a screen that is already open: two presses together, one press
// some frames later, and a direct call to Show. The test then closes the screen and checks that
// nothing left behind blocks a new opening.
TEST_F(LevelupScreen, OpensOnceHoweverOftenTheHubButtonPostsAndItsCloseButtonEndsIt) {
    LevelupView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Controller()->IsShowing());

    Post(UiEvents::LevelupEnter, 2);  // a double press while the screen is up
    world.Step(3);
    Post(UiEvents::LevelupEnter);
    ASSERT_EQ(Views().size(), 1u) << "no second screen over the first";
    EXPECT_EQ(View(), view) << "the first one stays up";
    EXPECT_EQ(W().FindObjectsOfType<LevelupViewController>().size(), 1u);
    // Show asked again directly, as a caller that ends the controller once Show completes would.
    Engine::Task<> second = Controller()->Show();
    world.Step(3);
    EXPECT_FALSE(second.IsCompleted()) << "it waits for the open screen instead of ending it";
    EXPECT_EQ(Views().size(), 1u);

    ASSERT_TRUE(Tap(view->CloseBtn()->GetGameObject()));
    world.Step(3);
    // The waiting Show completes through the close of the screen it waited for, so its caller
    // learns of the end at the same moment as the first one does.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(Views().empty());
    EXPECT_EQ(Controller(), nullptr) << "the controller ends with its screen";
    Post(UiEvents::LevelupClose);  // nobody listens any more
    EXPECT_TRUE(Views().empty());

    LevelupView* again = Open();
    ASSERT_NE(again, nullptr) << "the hub opens it again after a close";
    EXPECT_EQ(Views().size(), 1u);
}

// Worked through: bullet 2 is bought, bullet 0 is passed as Max, bullet 4 is bought, and then
// Cost(1) coins remain, which is less than bullet 5 costs. Buying stops there, although bullet 1
// comes later and could be paid exactly.
TEST_F(LevelupScreen, QuickLevelupBuysTheRowsInDisplayOrderPassingMaxOnesAndStopsAtTheFirstItCannotPay) {
    // Display order: the slots 2, 0, 4, 5, then 1 and 3. Bullet 0 is at the character's rank already.
    SetPlayer(5, 0, {5, 1, 2, 1, 3, 4}, {2, 0, 4, 5});
    ASSERT_LT(Cost(1), Cost(5)) << "the bullet after the stop would be cheaper than the one refused";
    // The costs are read at the starting ranks and so must be summed before anything is bought.
    // SetPlayer has to run first because Cost looks into the knapsack, which is why it was given 0
    // coins.
    Player().Coin = Cost(2) + Cost(4) + Cost(1);
    const int left = Cost(1);
    LevelupView* view = Open();
    ASSERT_NE(view, nullptr);

    std::vector<int> order;
    // Rows are compared by configuration id, since a row's position says nothing about the
    // knapsack index. From here on row 0 is bullet 2, row 2 is bullet 4, row 3 is bullet 5 and row
    // 4 is bullet 1.
    for (const auto& row : view->Bhvs()) order.push_back(row->Info()->ConfigId);
    const auto& configs = Data().BulletConfigs;
    EXPECT_EQ(order, (std::vector<int>{configs[2].Id, configs[0].Id, configs[4].Id, configs[5].Id, configs[1].Id,
                                       configs[3].Id}));
    const auto& maxRow = view->Bhvs()[1];
    EXPECT_EQ(maxRow->BtnText()->GetText(), "Max");
    EXPECT_FALSE(Live(maxRow->LvBtn())) << "a bullet at the character's rank buys nothing";
    ASSERT_TRUE(Live(view->QuickLevelupBtn()));

    ASSERT_TRUE(Tap(view->QuickLevelupBtn()->GetGameObject()));
    // The file is read once after the tap and compared beside the memory, so a purchase that
    // changed the player without saving would show up.
    const Engine::Json saved = Saved();
    const int expected[] = {5, 1, 3, 1, 4, 4};  // bullets 2 and 4 rose one rank each, nothing else
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(SavedRank(saved, i), expected[i]) << "bullet " << i << " in the file";
        EXPECT_EQ(Player().BulletInKnapsack[i].Rank, expected[i]) << "bullet " << i;
    }
    EXPECT_EQ(saved["Coin"].get<int>(), left);
    EXPECT_EQ(Player().Coin, left);
    EXPECT_EQ(view->Bhvs()[0]->LvText()->GetText(), "3") << "the rows show the new ranks";
    // Cost(4) is asked again here and now gives the price from rank 4 to rank 5, so the row must
    // have been refreshed after its purchase.
    EXPECT_EQ(view->Bhvs()[2]->CostText()->GetText(), LevelupFormat::CostText(Cost(4)));
    // The coins left equal this price exactly, so the check also pins that a row's button is live
    // when coins and cost are the same.
    EXPECT_TRUE(Live(view->Bhvs()[4]->LvBtn())) << "the cheaper bullet past the stop is still for sale by hand";
    EXPECT_FALSE(Live(view->Bhvs()[3]->LvBtn())) << "the one quick level-up stopped at cannot be paid";
}

TEST_F(LevelupScreen, TheCharacterButtonBuysBelowTheLastRankAndReadsMaxWhereNoRankCanBeBought) {
    // Takes the row count for the last rank, which holds while the table has one row for each rank
    // counted from 1.
    const int last = static_cast<int>(Data().PcHpConfigs.size());
    // Rank 3 must lie below the last rank, otherwise the case of the missing row would be the same
    // as the case at the last rank.
    ASSERT_GT(last, 3);
    const struct {
        const char* name;
        int rank;
        bool dropRow;  // the rank table has no row for the rank
        bool buys;
    } cases[] = {
        {"below the last rank", last - 1, false, true},
        {"at the last rank", last, false, false},
        {"at a rank the table has no row for", 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One case removes a row from the shared table, so each case loads the configurations
        // again before it changes them. Without this, the result would depend on the order of the
        // cases.
        Data().LoadConfigs();
        if (c.dropRow)
            std::erase_if(Data().PcHpConfigs, [&](const Config::PCHpInfo& row) { return row.Level == c.rank; });
        // A million coins rule out the price as the reason for a dead button. The single bullet
        // starts at the character's rank, so its row reads Max until the character rises.
        SetPlayer(c.rank, 1000000, {c.rank}, {0});
        Player().EnterLevelUp = true;
        LevelupView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->PlayerLvText()->GetText(), std::to_string(c.rank));
        EXPECT_EQ(view->PlayerLvBtnText()->GetText(), c.buys ? "升级" : "Max");
        EXPECT_EQ(Live(view->PlayerLvBtn()), c.buys);
        EXPECT_EQ(view->Bhvs()[0]->BtnText()->GetText(), "Max") << "the bullet is at the character's rank";

        // The price of a rise stands in the row of the rank being left: going from last - 1 to
        // last costs what row last - 1 says. It is fetched before the tap for that reason.
        const int price = c.buys ? RankCost(c.rank) : 0;
        if (c.buys) {
            EXPECT_EQ(view->PlayerCostText()->GetText(), LevelupFormat::CostText(price));
            ASSERT_TRUE(Tap(view->PlayerLvBtn()->GetGameObject()));
        } else {
            // The button is off in these cases, so the event is posted directly. This checks that
            // the controller refuses the purchase itself and does not lean on the button's state.
            Post(UiEvents::PlayerLevelup);  // a click that reached the controller all the same
        }
        const int rank = c.buys ? c.rank + 1 : c.rank;
        EXPECT_EQ(Player().Rank, rank);
        EXPECT_EQ(Player().Coin, 1000000 - price) << "coins are paid only for a rank bought";
        if (c.buys) {
            const Engine::Json saved = Saved();
            EXPECT_EQ(saved["Rank"].get<int>(), rank);
            EXPECT_EQ(saved["Coin"].get<int>(), 1000000 - price);
            EXPECT_EQ(saved["Hp"].get<int>(), Data().FindRank(rank)->Hp) << "full hit points of the new rank";
            EXPECT_EQ(view->PlayerLvBtnText()->GetText(), "Max") << "the new rank is the last";
            EXPECT_EQ(view->Bhvs()[0]->BtnText()->GetText(), "升级") << "the bullet can follow the character";
            EXPECT_TRUE(Live(view->Bhvs()[0]->LvBtn()));
        }
        // Each case has to end with the screen gone, because an enter event posted while it is up
        // keeps the old screen and its old rows.
        ASSERT_TRUE(Tap(view->CloseBtn()->GetGameObject()));
        world.Step(3);
        ASSERT_TRUE(Views().empty());
    }
}

TEST_F(LevelupScreen, EachBuyingButtonBuysOnceForADoubleClickAndAgainForTheNextClick) {
    // Ranks gained over the character and every bullet after each round of clicks.
    auto Ranks = [&] {
        int sum = Player().Rank;
        for (const BulletInfo& b : Player().BulletInKnapsack) sum += b.Rank;
        return sum;
    };
    // The clicks raise the events themselves, since a tap steps the world and two taps could not
    // share a frame. Quick level-up counts 2 because it raises each of the two bullets by one
    // rank.
    const struct {
        const char* name;
        std::function<void()> click;
        int ranksPerClick;
    } cases[] = {
        {"player.levelup", [] { UiEvents::PlayerLevelup.Raise(); }, 1},
        {"bullet.levelup",
         [&] { UiEvents::BulletLevelup.Raise(View()->Bhvs()[0]->Info()); }, 1},
        {"bullet.quickLevelup", [] { UiEvents::BulletQuickLevelup.Raise(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rank 10 over bullets at rank 1 leaves room for every round. For quick level-up the sum
        // starts at 12, stands at 14 after the double click and at 16 after the next one.
        SetPlayer(10, 1000000, {1, 1}, {0, 1});
        Player().EnterLevelUp = true;
        ASSERT_NE(Open(), nullptr);
        const int before = Ranks();
        c.click();
        c.click();  // both in one frame's delivery
        world.Step(2);
        EXPECT_EQ(Ranks(), before + c.ranksPerClick);
        c.click();
        world.Step(2);
        EXPECT_EQ(Ranks(), before + 2 * c.ranksPerClick) << "the button is armed again for the next click";

        UiEvents::LevelupClose.Raise();
        // The bullet case still reads View() here without a check. It can, because the close has
        // only been queued and the screen stands until the next step.
        c.click();  // after the close, in the same frame
        world.Step(4);
        EXPECT_EQ(Ranks(), before + 2 * c.ranksPerClick) << "nothing is bought once the close was pressed";
        ASSERT_TRUE(Views().empty());
    }
}

TEST_F(LevelupScreen, TheFirstVisitShowsTheLevelupGuideAndLaterVisitsOnlyOnTheGuideButton) {
    ASSERT_FALSE(Player().EnterLevelUp);
    // Posts the event itself instead of calling Open(), which would close the very guide this test
    // looks at.
    Post(UiEvents::LevelupEnter);
    ASSERT_NE(View(), nullptr);
    GuideView* guide = Guide();
    ASSERT_NE(guide, nullptr) << "the first visit shows the guide";
    EXPECT_EQ(guide->CountText()->GetText(), "1/2");
    EXPECT_TRUE(Saved()["EnterLevelUp"].get<bool>()) << "the visit is saved";
    ASSERT_TRUE(Tap(guide->CloseBtn()->GetGameObject()));
    ASSERT_EQ(Guide(), nullptr);
    ASSERT_TRUE(Tap(View()->CloseBtn()->GetGameObject()));
    world.Step(3);
    ASSERT_TRUE(Views().empty());

    Post(UiEvents::LevelupEnter);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Guide(), nullptr) << "the second visit shows none";
    ASSERT_TRUE(Tap(View()->GuideBtn()->GetGameObject()));
    EXPECT_NE(Guide(), nullptr) << "the guide button shows it whenever asked";
}

// The size is set once the base fixture has started the UI and before a test opens the screen.
// Screen is global state, so the destructor resets it for the tests that follow.
class LevelupShot : public LevelupScreen {
protected:
    LevelupShot() { Engine::Screen::SetSize(Width, Height); }
    ~LevelupShot() override { Engine::Screen::Reset(); }

    /// Renders the frame, keeps it when asked to, and returns the colour just inside the left end of the button
    /// face (where the caption does not reach).
    Engine::Color FaceOf(const std::string& name, Engine::Button* button) {
        auto device = Testing::RenderShot(W(), Width, Height, name);
        if (!device) return {};
        auto* rect = dynamic_cast<Engine::RectTransform*>(button->GetTransform());
        // Positions are meant in a layout 720 units wide, so at 540 pixels the factor is 0.75. A
        // button 200 units wide would be probed 100 - 20 = 80 units, or 60 pixels, left of its
        // centre.
        const float scale = static_cast<float>(Width) / 720.0f;
        // Without a rect transform the width is unknown and the probe stays on the vertical line
        // through the centre.
        const float inset = rect ? rect->SizeDelta().x / 2 - 20 : 0;
        return device->ScreenPixel(*Engine::ScriptedInput::CentreOf(button->GetGameObject()) +
                                   Engine::Vector2{-inset * scale, 10 * scale});
    }
    static bool Gold(Engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
    // The channels must lie within 0.08 of their neighbours and red between 0.45 and 0.8. An even
    // 0.6 passes, while white, black and the gold of a live button do not.
    static bool Grey(Engine::Color c) {
        return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.45f && c.r < 0.8f;
    }

    static constexpr int Width = 540, Height = 960;
};

TEST_F(LevelupShot, ABulletAtTheCharactersRankIsAGreyMaxRowAndTheOthersGold) {
    SetPlayer(6, 5000, {6, 3, 2, 5, 1}, {0, 1, 2, 3});
    // SetPlayer fills the knapsack but not the attack, so the bullets' shares are added here
    // before the screen opens and shows the total.
    for (BulletInfo& b : Player().BulletInKnapsack) Player().Atk += b.ExAtk();  // as the bullet roster sums it
    LevelupView* view = Open();
    ASSERT_NE(view, nullptr);
    world.Step(2);  // the list laid out
    const auto& rows = view->Bhvs();
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[0]->BtnText()->GetText(), "Max");
    // FaceOf renders again for each probe. The world is not stepped in between, so all three
    // colours come from the same state and one file name is enough.
    EXPECT_TRUE(Grey(FaceOf("levelup-max.png", rows[0]->LvBtn()))) << "the Max row's button is drawn off";
    EXPECT_TRUE(Gold(FaceOf("levelup-max.png", rows[1]->LvBtn()))) << "a row that can be bought is gold";
    EXPECT_TRUE(Gold(FaceOf("levelup-max.png", view->PlayerLvBtn())));
}

}  // namespace
