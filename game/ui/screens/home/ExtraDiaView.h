#pragma once
/// ExtraDiaView: the extra diamonds chest, opened from the home overlay's add and reward buttons. It offers four
/// hours' worth of the offline reward for a rewarded video and shows how many chests are left today ("4/5").
/// Its buttons only post, after the "btn_click" sound: get -> "reward.get", cancel and close -> "reward.close";
/// the home controller decides. A full-screen backdrop under the panel takes every click.
///
/// Template "Prefab/UI/ExtraDiaView": "Main/Coin/Data", "Main/Diamond/Data", "Main/Count/Data" (Texts),
/// "Main/CancelBtn", "Main/GetBtn" (Buttons), "CloseBtn" (CloseBtnBehaviour).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/views/BaseGameView.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

class ExtraDiaView : public UIFrameWork::BaseGameView {
public:
    /// The chest and today's count ("left/max"); with none left (or fewer, should a count ever read so) the get
    /// button takes no press.
    void SetContent(int coin, int diamond, int count, int countMax);
    /// While the video is on its way the get button takes no press; afterwards it follows the count again.
    void SetVideoPending(bool pending);

    Engine::Text* CoinText() const { return coinText.Get(); }
    Engine::Text* DiamondText() const { return diamondText.Get(); }
    Engine::Text* CountText() const { return countText.Get(); }
    Engine::Button* QuitBtn() const { return quitBtn.Get(); }
    Engine::Button* GetBtn() const { return getBtn.Get(); }
    UI::CloseBtnBehaviour* CloseBtn() const { return closeBtn.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Engine::Text> diamondText;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::Button> quitBtn;
    Engine::Ref<Engine::Button> getBtn;
    Engine::Ref<UI::CloseBtnBehaviour> closeBtn;
    int left = 0;
};

}  // namespace Korvane
