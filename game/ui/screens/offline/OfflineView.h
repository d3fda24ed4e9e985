#pragma once
/// OfflineView: the offline reward screen. It shows the hours away ("4/24小时"), the coins and diamonds on offer,
/// a single collect (gold) and a double collect for a video (leaf), and a close button. The buttons only post
/// "offline.reward" (1 or 2) and "offline.close"; the controller decides. A full-screen backdrop under the panel
/// takes every click, so the battle under it is not live.
///
/// Template "Prefab/UI/OfflineView": "Main/Duration/Value", "Main/Coin/Value", "Main/Diamond/Value" (Texts),
/// "Main/SingleBtn", "Main/DoubleBtn" (Buttons), "CloseBtn" (CloseBtnBehaviour).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/views/BaseGameView.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

class OfflineView : public UIFrameWork::BaseGameView {
public:
    /// The hours read as their ceiling ("1.2" reads "2/24小时"), the amounts as their floor.
    void SetContent(float hours, float coins, float diamonds);
    /// While a video is on its way the double button takes no press.
    void SetVideoPending(bool pending);

    Engine::Text* DurationText() const { return durationText.Get(); }
    Engine::Text* CoinText() const { return coinText.Get(); }
    Engine::Text* DiamondText() const { return diamondText.Get(); }
    Engine::Button* SingleBtn() const { return singleBtn.Get(); }
    Engine::Button* DoubleBtn() const { return doubleBtn.Get(); }
    UI::CloseBtnBehaviour* CloseBtn() const { return closeBtn.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> durationText;
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Engine::Text> diamondText;
    Engine::Ref<Engine::Button> singleBtn;
    Engine::Ref<Engine::Button> doubleBtn;
    Engine::Ref<UI::CloseBtnBehaviour> closeBtn;
};

}  // namespace Korvane
