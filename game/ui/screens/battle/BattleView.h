#pragma once
/// BattleView: the heads-up layer over the battlefield. The stage label, a progress bar with one point per
/// monster, the CP as ten points, one toggle button per bullet in battle with the reload button last, the
/// selected bullet's information panel, the guide button, an input mask over the controls while it is not the
/// player's turn, and the scrolling map drawn behind the actors.
///
/// Template "Prefab/UI/BattleView": "FunctionSection/Bullets" (ToggleGroup; the reload button "Reset" is its last
/// child), "FunctionSection/CP" (the CP points), "FunctionSection/Mask" (Button), "LevelLabel/Text",
/// "BattleProgress" (the progress points) with its fill "BattleProgress/Top" (a filled Image), "BulletInfo"
/// (its "Icon", then six texts: the skill and five effects), "GuideBtn" and "Map" (LoopMapBehaviour on a canvas
/// of its own behind the world). Its buttons post UI events; its controller (BattleViewController) drives it.
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/views/BaseGameView.h"
#include "game/field/LoopMapBehaviour.h"
#include "game/ui/screens/battle/BulletItemBehaviour.h"
#include "game/ui/widgets/UIPointBehaviour.h"

namespace Korvane {

namespace Config {
struct BulletConfig;
}
class BulletInfo;

class BattleView : public UIFrameWork::BaseGameView {
public:
    static constexpr const char* BulletItemTemplate = "Prefab/UI/BulletItem";
    static constexpr const char* ProgressPointTemplate = "Prefab/UI/BattleProgressPoint";

    /// Label "第N关", one progress point per monster (before stageProgress disabled, at it active, after it
    /// normal), the fill, and the map's picture.
    void SetStage(int stageLevel, int stageMax, int stageProgress, Engine::SpritePtr bgSprite);
    /// Takes every progress point away; the fill stays.
    void ClearProgress();
    /// The next point becomes current and the map scrolls one step; nothing at the last point.
    void GainProgress();
    /// Points below owned normal, the next occupied ones active, the next used ones disabled; the rest kept.
    void SetCP(int owned, int occupied, int used);
    /// Shows what a shot would do to the CP: gained points past the owned ones blink active, lost ones blink.
    void SetCpPreview(int curOwned, int gained, int lost);
    /// One button per bullet, in slot order; an empty slot (nullptr) gets none. The reload button stays last.
    void SetBullets(const std::vector<BulletInfo*>& infos);
    void SetBullets(const std::vector<Config::BulletConfig>& configs);
    /// Takes every bullet button away; the reload button stays.
    void ClearBullets();
    /// Selects the first button.
    void StartBattle();
    /// Every button ready again.
    void ActivateBullets();
    /// The first button of bullet id ready again / used; an id with no button changes nothing.
    void ActiveBullet(int32_t id);
    void DeactivateBullet(int32_t id);
    /// Shows the bullet's icon, skill and effect names in the information panel, making it visible.
    void UpdateBulletIntro(const BulletInfo& info);
    void GainCount(int32_t id);
    void ResetCount(int32_t id);
    /// The input mask over the controls.
    void ShowMask(bool shown);
    void SetReloadInteractable(bool interactable);

    int StageMaxMonsterNum() const { return stageMaxMonsterNum; }
    int StageCurProgressNum() const { return stageCurProgressNum; }
    const std::vector<Engine::Ref<BulletItemBehaviour>>& Bullets() const { return bullets; }
    BulletItemBehaviour* BulletButton(int32_t id) const;
    const std::vector<Engine::Ref<UI::UIPointBehaviour>>& ProgressPoints() const { return progressPoints; }
    const std::vector<Engine::Ref<UI::UIPointBehaviour>>& CpPoints() const { return cpPoints; }
    Engine::Transform* BulletTr() const;
    Engine::Button* ResetBtn() const { return resetBtn.Get(); }
    Engine::Button* MaskBtn() const { return maskBtn.Get(); }
    Engine::Button* GuideBtn() const { return guideBtn.Get(); }
    bool MaskShown() const;
    Engine::Text* StageText() const { return stageText.Get(); }
    Engine::Image* BattleTopImage() const { return battleTopImage.Get(); }
    Engine::GameObject* BulletInfoPanel() const;
    Engine::Image* BulletInfoIcon() const { return bulletInfoIcon.Get(); }
    Engine::Text* BulletSpSkillText() const { return bulletSpSkillText.Get(); }
    const std::vector<Engine::Ref<Engine::Text>>& BulletEffectTexts() const { return bulletEffectTexts; }
    LoopMapBehaviour* Map() const { return loopMap.Get(); }

    void OnEnter(const UIFrameWork::BaseContext& context) override;

protected:
    void Awake() override;

private:
    void AddBullet(int32_t id, const std::string& icon);
    void SetFill(float amount);
    void KeepResetLast();

    Engine::Ref<Engine::RectTransform> bulletTr;
    Engine::Ref<Engine::ToggleGroup> toggleGroup;
    Engine::Ref<Engine::Button> resetBtn;
    std::vector<Engine::Ref<BulletItemBehaviour>> bullets;
    Engine::Ref<Engine::Text> stageText;
    Engine::Ref<Engine::RectTransform> battleProgressTr;
    Engine::Ref<Engine::Image> battleTopImage;
    std::vector<Engine::Ref<UI::UIPointBehaviour>> progressPoints;
    std::vector<Engine::Ref<UI::UIPointBehaviour>> cpPoints;
    int stageMaxMonsterNum = 0;
    int stageCurProgressNum = 0;
    Engine::Ref<LoopMapBehaviour> loopMap;
    Engine::Ref<Engine::GameObject> maskGo;
    Engine::Ref<Engine::Button> maskBtn;
    Engine::Ref<Engine::RectTransform> bulletInfoTr;
    Engine::Ref<Engine::Image> bulletInfoIcon;
    Engine::Ref<Engine::Text> bulletSpSkillText;
    std::vector<Engine::Ref<Engine::Text>> bulletEffectTexts;
    Engine::Ref<Engine::Button> guideBtn;
};

}  // namespace Korvane
