#pragma once
/// StageFailView: the screen over the battle after the player's death: "关卡N" and how many of the stage's
/// monsters fell. Continue posts "stageFail.continue" (the stage again at once), back "stageFail.back".
///
/// Template "Prefab/UI/StageFailView": "Main/Title/Data", "Main/Monster/Data" (Texts),
/// "Main/BtnHub/ContinueBtn" and "Main/BtnHub/BackBtn" (Buttons), over a full-screen backdrop.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/views/BaseGameView.h"


namespace Korvane {

class StageFailView : public UIFrameWork::BaseGameView {
public:
    void SetContent(int stageLevel, int monsterDied);

    Engine::Text* TitleText() const { return titleText.Get(); }
    Engine::Text* MonsterText() const { return monsterText.Get(); }
    Engine::Button* ContinueBtn() const { return continueBtn.Get(); }
    Engine::Button* BackBtn() const { return backBtn.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> monsterText;
    Engine::Ref<Engine::Button> continueBtn;
    Engine::Ref<Engine::Button> backBtn;
};

}  // namespace Korvane
