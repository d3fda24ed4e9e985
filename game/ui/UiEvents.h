#pragma once
/// Every UI event of the game, with the payload it carries. Posters raise through these entries and handlers
/// declare and read through them, so a name or a payload type cannot drift between the two sides:
///
///   UiEvents::CpModify.Raise(PlayerInfo.CP);                         // the progress store
///   WithEvent(UiEvents::CpModify, [this](int32_t cp) { ... });       // a screen controller
///   uiHandlers.Register(UiEvents::StageClearEnter, this, &Bot::OnStageClear);
///
/// Delivery is the UI event queue's: posting only enqueues, every handler of the name runs at the next drain.
/// The only names made at run time are a bullet button's toggle ("bullet.select" / "bullet.unSelect",
/// BulletToggle below) and a view's "<ViewClass>.resume", which the controller base builds.
#include <cstdint>

#include "framework/core/UiEventKey.h"
#include "framework/event/UiEventArgs.h"

namespace Korvane {

class BulletInfo;
class ReforgeInfo;  // the reforge request the reforge status screen hands its controller

namespace UiEvents {

using UIFrameWork::NoPayload;
using UIFrameWork::UiEventKey;
using UIFrameWork::UiIntFlag;
using UIFrameWork::UiIntList;
using UIFrameWork::UiIntPair;

// ---- battle ------------------------------------------------------------------------------------------------
/// The player's turn may begin: the home screen's start button, and the battle after it made a stage's monsters.
inline constexpr UiEventKey<NoPayload> BattleEnter{"battle.enter"};
/// A drag on the aiming pad began with a bullet in hand.
inline constexpr UiEventKey<NoPayload> BattleStartAim{"battle.startAim"};
/// The aiming pad was released.
inline constexpr UiEventKey<NoPayload> BattleEndAim{"battle.endAim"};
/// The aiming pad made the roster shoot.
inline constexpr UiEventKey<NoPayload> BattleAfterShoot{"battle.afterShoot"};
/// The battle screen's input mask was tapped (outside the player's turn).
inline constexpr UiEventKey<NoPayload> BattleTryMove{"battle.tryMove"};
/// A monster that is not the stage's last died.
inline constexpr UiEventKey<NoPayload> BattleGainProgress{"battle.gainProgress"};
/// A bullet skill reloaded these bullets (configuration ids) during the turn.
inline constexpr UiEventKey<UiIntList> BattleBulletActive{"battle.bulletActive"};
/// An extra-load bullet (configuration id) gained an extra shot on reload.
inline constexpr UiEventKey<int32_t> BattleBulletCountGain{"battle.bulletCountGain"};
/// An extra-load bullet's (configuration id) extra shots were reset.
inline constexpr UiEventKey<int32_t> BattleBulletCountReset{"battle.bulletCountReset"};

// ---- bullets and the character -----------------------------------------------------------------------------
/// A bullet button (configuration id) toggled on.
inline constexpr UiEventKey<int32_t> BulletSelect{"bullet.select"};
/// A bullet button (configuration id) toggled off.
inline constexpr UiEventKey<int32_t> BulletUnSelect{"bullet.unSelect"};
/// The event a bullet button posts when its toggle turns on or off.
constexpr const UiEventKey<int32_t>& BulletToggle(bool on) { return on ? BulletSelect : BulletUnSelect; }
/// The battle screen's reload button.
inline constexpr UiEventKey<NoPayload> BulletLoad{"bullet.load"};
/// A level-up row's button: level this bullet up once.
inline constexpr UiEventKey<BulletInfo> BulletLevelup{"bullet.levelup"};
/// The level-up screen's quick level-up button.
inline constexpr UiEventKey<NoPayload> BulletQuickLevelup{"bullet.quickLevelup"};
/// The reforge status screen's reforge button.
inline constexpr UiEventKey<ReforgeInfo> BulletReforge{"bullet.reforge"};
/// The level-up screen's character button: one-shot per press.
inline constexpr UiEventKey<NoPayload> PlayerLevelup{"player.levelup"};

// ---- currencies and CP -------------------------------------------------------------------------------------
/// The progress store changed the coins.
inline constexpr UiEventKey<NoPayload> CoinModify{"coin.modify"};
/// The progress store changed the diamonds.
inline constexpr UiEventKey<NoPayload> DiamondModify{"diamond.modify"};
/// The progress store changed or cleared the CP; the payload is the new CP.
inline constexpr UiEventKey<int32_t> CpModify{"cp.modify"};
/// Preview of the CP a shot would gain and spend (gained, lost). Nothing posts it yet.
inline constexpr UiEventKey<UiIntPair> CpPreview{"cp.preview"};
/// Redraw the CP from the current value. Nothing posts it yet.
inline constexpr UiEventKey<NoPayload> CpNormal{"cp.normal"};

// ---- home, menus and rewards -------------------------------------------------------------------------------
/// The title screen's start button.
inline constexpr UiEventKey<NoPayload> HomeEnter{"home.enter"};
/// The agreement was confirmed. Nothing posts it yet.
inline constexpr UiEventKey<NoPayload> PrincipleConfirm{"principle.confirm"};
inline constexpr UiEventKey<NoPayload> LevelupEnter{"levelup.enter"};
inline constexpr UiEventKey<NoPayload> LevelupClose{"levelup.close"};
inline constexpr UiEventKey<NoPayload> ReforgeEnter{"reforge.enter"};
inline constexpr UiEventKey<NoPayload> ReforgeClose{"reforge.close"};
/// A reforge bullet box tapped outside replace mode: (bullet id, in battle).
inline constexpr UiEventKey<UiIntFlag> ReforgeStatus{"reforge.status"};
/// The status screen's put-in-battle button (bullet id).
inline constexpr UiEventKey<int32_t> ReforgePreReplace{"reforge.preReplace"};
/// A battle-slot bullet box tapped in replace mode (bullet id of that slot).
inline constexpr UiEventKey<int32_t> ReforgeReplace{"reforge.replace"};
inline constexpr UiEventKey<NoPayload> ReforgeStatusClose{"reforgeStatus.close"};
/// The home overlay's add-coin, add-diamond and reward buttons.
inline constexpr UiEventKey<NoPayload> RewardEnter{"reward.enter"};
/// The extra diamonds screen's get button.
inline constexpr UiEventKey<NoPayload> RewardGet{"reward.get"};
inline constexpr UiEventKey<NoPayload> RewardClose{"reward.close"};
/// The offline screen's single (1) or double (2) button; the payload is the multiplier.
inline constexpr UiEventKey<int32_t> OfflineReward{"offline.reward"};
inline constexpr UiEventKey<NoPayload> OfflineClose{"offline.close"};
inline constexpr UiEventKey<NoPayload> GuideClose{"guide.close"};
/// The home overlay's gear button and the pause menu's settings button.
inline constexpr UiEventKey<NoPayload> SettingsEnter{"settings.enter"};
/// The settings panel's done and close buttons.
inline constexpr UiEventKey<NoPayload> SettingsClose{"settings.close"};
/// Esc with no screen to close opens the pause menu.
inline constexpr UiEventKey<NoPayload> PauseEnter{"pause.enter"};
/// The pause menu's resume and close buttons.
inline constexpr UiEventKey<NoPayload> PauseClose{"pause.close"};
/// The pause menu's quit button.
inline constexpr UiEventKey<NoPayload> PauseQuit{"pause.quit"};

// ---- stage results -----------------------------------------------------------------------------------------
/// The stage's last monster died, after the awards.
inline constexpr UiEventKey<NoPayload> StageClearEnter{"stageClear.enter"};
inline constexpr UiEventKey<NoPayload> StageClearContinue{"stageClear.continue"};
inline constexpr UiEventKey<NoPayload> StageClearBack{"stageClear.back"};
/// The player's death ended.
inline constexpr UiEventKey<NoPayload> StageFailEnter{"stageFail.enter"};
inline constexpr UiEventKey<NoPayload> StageFailContinue{"stageFail.continue"};
inline constexpr UiEventKey<NoPayload> StageFailBack{"stageFail.back"};

}  // namespace UiEvents
}  // namespace Korvane
