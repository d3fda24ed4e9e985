#pragma once
/// ReforgeView: the reforge screen: the four bullets in battle in a row of boxes, the other owned bullets in a
/// scrolling list below, a guide button and a close button ("reforge.close"). In replace mode the reserve box
/// of the waiting bullet and the four battle boxes pulse until a battle box is tapped or the mode is cancelled.
///
/// Template "Prefab/UI/ReforgeView": "Main/ActiveList" (the battle row), "Main/DeactiveList" (a ScrollRect whose
/// content takes the reserve boxes), "Main/GuideBtn" (Button), "CloseBtn" (CloseBtnBehaviour); the boxes are
/// "Prefab/UI/BulletReforgeBox".
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/views/BaseGameView.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

class BulletReforgeBehaviour;

class ReforgeView : public UIFrameWork::BaseGameView {
public:
    static constexpr const char* BoxTemplate = "Prefab/UI/BulletReforgeBox";
    static constexpr int BattleSlots = 4;

    /// Empties both holders.
    void Clear();
    /// A new box at the end of the battle row (inBattle) or of the reserve list; nullptr when none could be made.
    BulletReforgeBehaviour* AddBox(int32_t id, const Engine::SpritePtr& icon, bool inBattle);

    /// Replace mode: the reserve box of id pulses (the one before stops), and so do the battle boxes, which
    /// now name their slot when tapped.
    void PreReplace(int32_t id);
    /// Ends replace mode with nothing changed.
    void CancelReplace();
    /// Ends replace mode after the waiting bullet took the slot of the tapped one: the two boxes swap bullets.
    void SwapBullets(int32_t waitingId, const Engine::SpritePtr& waitingIcon, int32_t tappedId,
                     const Engine::SpritePtr& tappedIcon);

    /// Every box in display order (battle row first).
    std::vector<BulletReforgeBehaviour*> Boxes() const;
    /// The boxes of the battle row, in slot order.
    std::vector<BulletReforgeBehaviour*> ActiveBoxes() const;
    BulletReforgeBehaviour* FindBox(int32_t id, bool inBattle) const;
    BulletReforgeBehaviour* LastSelectBox() const { return lastSelectBhv.Get(); }

    Engine::Transform* ActiveHolder() const { return activeHolder.Get(); }
    Engine::Transform* DeactiveHolder() const { return deactiveHolder.Get(); }
    Engine::Button* GuideBtn() const { return guideBtn.Get(); }
    UI::CloseBtnBehaviour* CloseBtn() const { return closeBtn.Get(); }

protected:
    void Awake() override;

private:
    void EndReplace();

    Engine::Ref<Engine::Transform> activeHolder;
    Engine::Ref<Engine::Transform> deactiveHolder;
    Engine::Ref<Engine::Button> guideBtn;
    Engine::Ref<UI::CloseBtnBehaviour> closeBtn;
    std::vector<Engine::Ref<BulletReforgeBehaviour>> bhvs;
    Engine::Ref<BulletReforgeBehaviour> lastSelectBhv;
};

}  // namespace Korvane
