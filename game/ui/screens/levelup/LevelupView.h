#pragma once
/// LevelupView: the level-up screen. The character panel (picture, rank, attack, maximum HP, the coins for the
/// next rank and its level-up button), a scrolling list with one BulletLevelupBehaviour row per owned bullet, a
/// quick level-up button, a guide button and a close button, over a full-screen backdrop that takes every
/// click. Its buttons post "player.levelup", "bullet.levelup" (with the row's bullet), "bullet.quickLevelup"
/// and "levelup.close"; the controller does the buying and calls back to refresh.
///
/// Template "Prefab/UI/LevelupView": "Main/CharacterPanel/Character" (Image), ".../Level/Value", ".../Atk/Value",
/// ".../Hp/Value", ".../Cost/Content" (Texts), ".../LevelupBtn" (Button, caption ".../LevelupBtn/Text"),
/// "Main/BulletList" (ScrollRect, whose content holds the rows), "Main/QuickLevelupBtn", "Main/GuideBtn"
/// (Buttons), "CloseBtn" (CloseBtnBehaviour). One row is "Prefab/UI/BulletLevelupBox".
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/views/BaseGameView.h"
#include "game/ui/screens/levelup/BulletLevelupBehaviour.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

class BulletInfo;
struct PlayerInfo;

class LevelupView : public UIFrameWork::BaseGameView {
public:
    static constexpr const char* RowTemplate = "Prefab/UI/BulletLevelupBox";

    /// The character panel. lvCost is the price of the next rank, nothing when the rank has no row in the rank
    /// table; the button is live when the coins reach lvCost and the rank is below lvMax, and reads "Max" at
    /// lvMax or without a price. A null sprite keeps the picture shown.
    void FillPlayer(const PlayerInfo& info, const Engine::SpritePtr& sprite, int hpMax, std::optional<int> lvCost,
                    int lvMax);
    /// Makes one row per bullet, in order, each posting "bullet.levelup" with its bullet; then CheckBullet.
    /// The bullets must outlive the view.
    void FillBullets(const std::vector<BulletInfo*>& infos, int coin, int rank);
    /// Shows every row again against the coins and rank; then CheckBullet.
    void UpdateBullets(int coin, int rank);
    /// The quick level-up button is live when at least one row can level up.
    void CheckBullet();

    const std::vector<Engine::Ref<BulletLevelupBehaviour>>& Bhvs() const { return bhvs; }
    Engine::Image* PlayerImg() const { return playerImg.Get(); }
    Engine::Text* PlayerLvText() const { return playerLvText.Get(); }
    Engine::Text* PlayerAtkText() const { return playerAtkText.Get(); }
    Engine::Text* PlayerHpText() const { return playerHpText.Get(); }
    Engine::Text* PlayerCostText() const { return playerCostText.Get(); }
    Engine::Button* PlayerLvBtn() const { return playerLvBtn.Get(); }
    Engine::Text* PlayerLvBtnText() const { return playerLvBtnText.Get(); }
    Engine::Button* QuickLevelupBtn() const { return quickLevelupBtn.Get(); }
    Engine::Button* GuideBtn() const { return guideBtn.Get(); }
    UI::CloseBtnBehaviour* CloseBtn() const { return closeBtn.Get(); }
    Engine::RectTransform* BulletHolder() const { return bulletHolder.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Image> playerImg;
    Engine::Ref<Engine::Text> playerLvText;
    Engine::Ref<Engine::Text> playerAtkText;
    Engine::Ref<Engine::Text> playerHpText;
    Engine::Ref<Engine::Text> playerCostText;
    Engine::Ref<Engine::Button> playerLvBtn;
    Engine::Ref<Engine::Text> playerLvBtnText;
    Engine::Ref<Engine::RectTransform> bulletHolder;
    Engine::Ref<Engine::Button> quickLevelupBtn;
    Engine::Ref<Engine::Button> guideBtn;
    Engine::Ref<UI::CloseBtnBehaviour> closeBtn;
    std::vector<Engine::Ref<BulletLevelupBehaviour>> bhvs;
};

}  // namespace Korvane
