#pragma once
/// HomeView: the home overlay, drawn over the battle screen for the whole game. It shows the coin and diamond
/// tabs with their add buttons, the start button over a background mask, and the improve hub (level-up,
/// reforge, reward). Its buttons only post UI events, after the "btn_click" sound:
///   start -> "battle.enter" (and the overlay goes to its battle state)   add coin, add diamond, reward ->
///   "reward.enter"   level-up -> "levelup.enter"   reforge -> "reforge.enter"   the gear -> "settings.enter"
///
/// Overlay states: Home (mask, start and hub shown), Battle (all three hidden), Gap (the hub shown over a stage
/// result). The result screens sit on the upper canvas behind a backdrop that takes every click, so in the Gap
/// the view moves to the top of the upper canvas (tabs and hub over the result, the rest of the battle screen
/// still under its backdrop) and goes back to its place on continue or back. Start acts only in the Home state, so a double click, or a click that lands while the overlay is
/// already going, posts "battle.enter" once.
///
/// The coin rain flies a few coins and diamonds from the top of the battle interface into their tabs along
/// quadratic curves; the home controller runs it when a stage brought coins in.
///
/// Template "Prefab/UI/HomeView": "BgMask", "StartBtn", "Coin/Tab/Quantity", "Coin/AddBtn", "Coin/Icon",
/// "Diamond/Tab/Quantity", "Diamond/AddBtn", "Diamond/Icon", "ImproveHub" with "LevelUpBtn", "ReforgeBtn",
/// "RewardBtn", "SettingsBtn" (the gear, between the tabs).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/views/BaseGameView.h"

namespace Engine {
class RectTransform;
}

namespace Korvane {

class HomeView : public UIFrameWork::BaseGameView {
public:
    enum class OverlayState { Home, Battle, Gap };

    /// The start button's act: posts "battle.enter" and hides the mask, the start button and the hub. Only in
    /// the Home state; false (nothing done) otherwise.
    bool StartBattle();
    /// Back from a stage result: the mask, the start button and the hub show again.
    void Back();
    /// A stage result opened (true: the hub shows over it) or was left to go on fighting (false).
    void ShowImproveHub(bool shown);
    void SetCoinText(const std::string& text);
    void SetDiamondText(const std::string& text);
    /// Sends 3 to 5 coins to the coin tab and 2 to 4 diamonds to the diamond tab.
    void CoinRain();

    /// The control point of a coin's curve from start to end, dis design pixels off the middle (z of the
    /// middle). A curve that runs left, or less than 5 pixels right, bends sideways; any other bends across the
    /// start-end line, also when the two are at the same height (there the bend is straight up or down).
    static Engine::Vector3 GetControl(Engine::Vector3 start, Engine::Vector3 end, float dis);

    OverlayState State() const { return state; }
    /// The view is on the upper canvas, over a stage result.
    bool OverResult() const;
    Engine::GameObject* BgMask() const { return bgMask.Get(); }
    Engine::Button* StartBtn() const { return startBtn.Get(); }
    Engine::Button* AddCoinBtn() const { return addCoinBtn.Get(); }
    Engine::Button* AddDiamondBtn() const { return addDiamondBtn.Get(); }
    Engine::Button* LevelupBtn() const { return levelupBtn.Get(); }
    Engine::Button* ReforgeBtn() const { return reforgeBtn.Get(); }
    Engine::Button* RewardBtn() const { return rewardBtn.Get(); }
    Engine::Button* SettingsBtn() const { return settingsBtn.Get(); }
    Engine::Text* CoinText() const { return coinText.Get(); }
    Engine::Text* DiamondText() const { return diamondText.Get(); }
    Engine::GameObject* ImproveHub() const { return improvehubGo.Get(); }
    /// The coin rain's holder, nullptr before the first rain.
    Engine::RectTransform* RainHolder() const;
    /// Coins and diamonds still on their way.
    int Flying() const { return flying; }

protected:
    void Awake() override;

private:
    void SetHomeShown(bool shown);
    void RaiseOverResult(bool raised);
    Engine::RectTransform* RainHolderOrMake();
    void Drop(const char* sprite, Engine::Transform* icon, int stepX, int stepY, int reach);
    Engine::Routine BezierMove(Engine::Ref<Engine::Transform> sprite, Engine::Ref<Engine::Transform> icon);

    Engine::Ref<Engine::GameObject> bgMask;
    Engine::Ref<Engine::Button> startBtn;
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Engine::Button> addCoinBtn;
    Engine::Ref<Engine::Text> diamondText;
    Engine::Ref<Engine::Button> addDiamondBtn;
    Engine::Ref<Engine::Transform> coinIcon;
    Engine::Ref<Engine::Transform> diamondIcon;
    Engine::Ref<Engine::GameObject> improvehubGo;
    Engine::Ref<Engine::Button> levelupBtn;
    Engine::Ref<Engine::Button> reforgeBtn;
    Engine::Ref<Engine::Button> rewardBtn;
    Engine::Ref<Engine::Button> settingsBtn;
    Engine::Ref<Engine::Transform> rainHolder;
    Engine::Ref<Engine::Transform> homeCanvas;  // where the view sits outside the gap, and its place there
    int homeIndex = 0;
    OverlayState state = OverlayState::Home;
    // The rain's scatter is looks only: its own generator keeps it from moving the battle's draws.
    Engine::Random random;
    int flying = 0;
};

}  // namespace Korvane
