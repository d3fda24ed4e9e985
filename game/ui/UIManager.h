#pragma once
/// UIManager: the game's UI facade. The battle reaches it only through BattleUi (it implements IBattleUi and is
/// the manager bound there), the screens directly. It makes the UI root on the home run, shows the turn banner
/// and the tutorial guides, and hands out the two canvases and the UI height.
///
/// The home run makes the UI root (UIRoot::Init) and shows the title through the home controller; it completes
/// when the player leaves the title, which opens the battle screen (ShowBattle) with the home overlay over it. The offline run asks the clock (OfflineCheck) for the hours away and, above 0.2,
/// shows the offline reward screen until it closes.
///
/// Guides: a guide's pages are taken from the progress store while it is due and marked read (the "player" and
/// "monster" guides, which the store shows once) only after the guide screen took them, so a guide that could
/// not be shown stays due. ExistGuide asks the live guide view itself: a view destroyed by any other way than its
/// close button no longer holds the monsters up. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singletons.h"
#include "engine/render/Sprite.h"
#include "game/field/FlagBehaviour.h"
#include "game/interface/BattleUi.h"
#include "game/ui/screens/guide/GuideViewController.h"

namespace Engine {
class GameObject;
}

namespace Korvane {

class UIManager final : public Engine::SingletonComponent<UIManager>, public IBattleUi {
public:
    /// Height in design pixels of the 720-wide design canvas on this screen.
    static int UIHeight();
    /// The framework's normal and upper canvases (tagged "UICanvas", "UIUpperCanvas"); nullptr before the UI
    /// root exists or in a scene without them.
    static Engine::GameObject* UICanvas();
    static Engine::GameObject* UIUpperCanvas();

    // IBattleUi
    Engine::Task<void> ShowHomeUI() override;
    Engine::Task<void> ShowOffline() override;
    /// The battle run: the battle screen's controller shows the battle screen, which stays for the rest of the
    /// game (the run never completes), then would be exited.
    Engine::Task<void> ShowBattle();
    /// Shows the text on the banner "Prefab/UI/Flag", made under the upper canvas on first use.
    void ShowFlag(const std::string& text) override;
    /// Shows the due pages of the pattern ("player", "monster", "levelup", "reforge", "battle"); nothing for a
    /// pattern outside the table, a guide already read or pages with no picture.
    void ShowGuide(const std::string& pattern) override;
    /// A guide view is open and alive.
    bool ExistGuide() override;

    /// The banner, nullptr until the first ShowFlag or once destroyed.
    FlagBehaviour* Flag() const { return flagBhv.Get(); }
    /// The guide controller, nullptr until the first guide was shown or once it is gone.
    GuideViewController* GuideController() const { return guideViewController.Get(); }

private:
    FlagBehaviour* MakeFlag();
    GuideViewController* GuideControllerOrMake();

    Engine::Ref<FlagBehaviour> flagBhv;
    Engine::Ref<GuideViewController> guideViewController;
};

}  // namespace Korvane
