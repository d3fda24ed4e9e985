#pragma once
/// StageClearView: the screen over the battle after a stage's last monster died. It shows "关卡N", the diamonds
/// the stage gave and, when the stage unlocks a bullet, that bullet's icon (the bullet row hides otherwise).
/// Continue posts "stageClear.continue", back "stageClear.back"; the battle screen controller acts on them once.
///
/// Template "Prefab/UI/StageClearView": "Main/Content/Title/Data", "Main/Content/Diamond/Data" (Texts),
/// "Main/Content/Bullet/Icon" (Image; its parent is the bullet row), "Main/Content/BtnHub/ContinueBtn" and
/// "Main/Content/BtnHub/BackBtn" (Buttons), over a full-screen backdrop that takes every click.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "framework/views/BaseGameView.h"


namespace Korvane {

class StageClearView : public UIFrameWork::BaseGameView {
public:
    void SetContent(int stageLevel, int diamond, Engine::SpritePtr bulletIcon);

    Engine::Text* TitleText() const { return titleText.Get(); }
    Engine::Text* DiamondText() const { return diamondText.Get(); }
    Engine::Image* BulletImg() const { return bulletImg.Get(); }
    /// The bullet row is on screen.
    bool BulletRowShown() const;
    Engine::Button* ContinueBtn() const { return continueBtn.Get(); }
    Engine::Button* BackBtn() const { return backBtn.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Image> bulletImg;
    Engine::Ref<Engine::Text> diamondText;
    Engine::Ref<Engine::Button> continueBtn;
    Engine::Ref<Engine::Button> backBtn;
};

}  // namespace Korvane
