#pragma once
/// ReforgeStatusView: the status screen of one bullet, over the reforge screen: its picture, name and
/// description, its five effect bars with their locks, the reforge button with its diamond cost, the
/// put-in-battle button (only for a bullet not in battle) and a close button ("reforgeStatus.close").
///
/// Every lock costs 50 diamonds more than the plain 200; with all five locked nothing is left to reroll and the
/// button is off. Otherwise the button is live only while the diamonds are strictly more than the cost, after a
/// lock change as on entry. Pressing it posts "bullet.reforge" with a copy of the request (the locked groups
/// and the slots that keep their effect), which the controller may get after this screen is gone.
///
/// Template "Prefab/UI/ReforgeStatusView": "Main/BulletTab/Image", "Main/BulletTab/Name",
/// "Main/BulletTab/Description", "Main/Exeffect" (the bars' holder), "Main/BtnHub/ReforgeBtn" with its
/// "TrainCost/Value" text, "Main/BtnHub/ActiveBtn", "CloseBtn" (CloseBtnBehaviour); bars "Prefab/UI/BulletEffectBar".
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/views/BaseGameView.h"
#include "game/data/BulletExEffConfig.h"
#include "game/ui/screens/reforge/ReforgeInfo.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

class BulletInfo;
class BulletEffectBehaviour;

class ReforgeStatusView : public UIFrameWork::BaseGameView {
public:
    static constexpr const char* BarTemplate = "Prefab/UI/BulletEffectBar";
    static constexpr int32_t DiamondCostBase = ReforgeInfo::DiamondCostBase;

    /// Shows the bullet with no lock and the plain cost; inBattle hides the put-in-battle button.
    void FillBullet(BulletInfo& bullet, bool inBattle);
    /// Shows the bullet's effects again after a reroll (the locks stay) and sets the button by the diamonds.
    void UpdateEffects(BulletInfo& bullet);
    /// The reforge button's press: fixes the locked slots and posts the request.
    void Reforge();
    /// A bar's lock changed: the request, the cost and the button follow.
    void OnBhvLocked(bool locked, int32_t group);
    /// Reforge button live: not everything locked and more diamonds than the cost.
    void RefreshReforgeBtn();

    int32_t CurInfoId() const { return curInfoId; }
    const ReforgeInfo& CurReforgeInfo() const { return curReforgeInfo; }
    std::vector<BulletEffectBehaviour*> EffectBars() const;
    Engine::Button* ReforgeBtn() const { return reforgeBtn.Get(); }
    Engine::Button* ActiveBtn() const { return activeBtn.Get(); }
    Engine::Text* CostText() const { return costText.Get(); }
    Engine::Text* NameText() const { return nameText.Get(); }
    UI::CloseBtnBehaviour* CloseBtn() const { return closeBtn.Get(); }

protected:
    void Awake() override;

private:
    void ShowEffects(BulletInfo& bullet);

    Engine::Ref<Engine::Image> bulletImg;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Transform> effectHolder;
    Engine::Ref<Engine::Button> reforgeBtn;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Button> activeBtn;
    Engine::Ref<UI::CloseBtnBehaviour> closeBtn;
    std::array<std::optional<Config::BulletExEffConfig>, ReforgeInfo::SlotCount> effects;
    std::vector<Engine::Ref<BulletEffectBehaviour>> effectBhvs;
    ReforgeInfo curReforgeInfo;
    int32_t curInfoId = 0;
};

}  // namespace Korvane
