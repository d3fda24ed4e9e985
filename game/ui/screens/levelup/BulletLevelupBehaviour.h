#pragma once
/// BulletLevelupBehaviour: one bullet's row on the level-up screen: its icon, rank, attack, the coins for the next
/// rank and the row's level-up button. The button is live only when the coins suffice and the bullet is below
/// the character's rank; it reads "升级" below that rank and "Max" at it, whatever the coins.
///
/// Template "Prefab/UI/BulletLevelupBox": "Bullet" (Image), "Level/Value", "Atk/Value", "Cost/Content" (Texts),
/// "LevelupBtn" (Button with its caption "LevelupBtn/Text").
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvane {

class BulletInfo;

class BulletLevelupBehaviour : public Engine::Component {
public:
    /// Shows info against the player's coins and rank. info must outlive the row (an owned bullet of the
    /// progress store does: its knapsack never moves a bullet).
    void SetBullet(BulletInfo& info, int curCoin, int curRank);
    /// SetBullet again with the row's own bullet; nothing before the first SetBullet.
    void UpdateManually(int curRank, int curCoin);
    /// What the button calls with the row's bullet.
    void SetAction(std::function<void(BulletInfo&)> act) { action = std::move(act); }

    bool CanLevelup() const { return canLevelup; }
    BulletInfo* Info() const { return _info; }
    Engine::Button* LvBtn() const { return lvBtn.Get(); }
    Engine::Text* BtnText() const { return btnText.Get(); }
    Engine::Text* LvText() const { return lvText.Get(); }
    Engine::Text* AtkText() const { return atkText.Get(); }
    Engine::Text* CostText() const { return costText.Get(); }
    Engine::Image* BulletImg() const { return bulletImg.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Image> bulletImg;
    Engine::Ref<Engine::Text> lvText;
    Engine::Ref<Engine::Text> atkText;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Button> lvBtn;
    Engine::Ref<Engine::Text> btnText;
    BulletInfo* _info = nullptr;
    bool canLevelup = false;
    std::function<void(BulletInfo&)> action;
};

}  // namespace Korvane
