/*
 * Draws the level-up screen and turns its clicks into events; it buys nothing itself. Awake finds
 * the parts and wires the buttons, FillPlayer and FillBullets show the first state, and after a
 * purchase the controller calls FillPlayer and UpdateBullets. The rows work out whether they can
 * level up and CheckBullet reads their answers for the quick button, so it must run after the rows
 * are brought up to date.
 */
#include "game/ui/screens/levelup/LevelupView.h"

#include <string>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/IViewEventCenter.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/PlayerInfo.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/levelup/BulletLevelupBehaviour.h"
#include "game/ui/screens/levelup/LevelupFormat.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

void LevelupView::Awake() {
    BaseGameView::Awake();
    playerImg = FindComponent<Engine::Image>("Main/CharacterPanel/Character");
    playerLvText = FindComponent<Engine::Text>("Main/CharacterPanel/Level/Value");
    playerAtkText = FindComponent<Engine::Text>("Main/CharacterPanel/Atk/Value");
    playerHpText = FindComponent<Engine::Text>("Main/CharacterPanel/Hp/Value");
    playerCostText = FindComponent<Engine::Text>("Main/CharacterPanel/Cost/Content");
    playerLvBtn = FindComponent<Engine::Button>("Main/CharacterPanel/LevelupBtn");
    playerLvBtnText = FindComponent<Engine::Text>("Main/CharacterPanel/LevelupBtn/Text");
    if (auto* list = FindComponent<Engine::ScrollRect>("Main/BulletList")) bulletHolder = list->GetContent();
    // Without a holder FillBullets returns at once, so the screen shows no rows but the character
    // panel still works.
    if (!bulletHolder) Engine::Log::Error("LevelupView: Main/BulletList has no content for the rows");
    quickLevelupBtn = FindComponent<Engine::Button>("Main/QuickLevelupBtn");
    guideBtn = FindComponent<Engine::Button>("Main/GuideBtn");
    closeBtn = FindComponent<UI::CloseBtnBehaviour>("CloseBtn");

    // The buttons are children of the view and go with it, so `this` outlives every click.
    if (Engine::Button* b = playerLvBtn.Get())
        b->OnClick().AddListener([this] {
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::PlayerLevelup.RaiseOn(*center);
        });
    if (Engine::Button* b = quickLevelupBtn.Get())
        b->OnClick().AddListener([this] {
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter())
                UiEvents::BulletQuickLevelup.RaiseOn(*center);
        });
    // Handled here without a view event, unlike the other buttons: the guide opens straight from
    // the view.
    if (Engine::Button* b = guideBtn.Get())
        b->OnClick().AddListener([] {
            if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
            if (UIManager* ui = UIManager::Instance()) ui->ShowGuide("levelup");
        });
    if (UI::CloseBtnBehaviour* close = closeBtn.Get())
        close->OnClicked().AddListener([this] {
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::LevelupClose.RaiseOn(*center);
        });
}

void LevelupView::FillPlayer(const PlayerInfo& info, const Engine::SpritePtr& sprite, int hpMax,
                             std::optional<int> lvCost, int lvMax) {
    if (Engine::Image* img = playerImg.Get(); img && sprite) img->SetSprite(sprite);
    if (Engine::Text* t = playerLvText.Get()) t->SetText(std::to_string(info.Rank));
    if (Engine::Text* t = playerAtkText.Get()) t->SetText(LevelupFormat::AtkText(info.Atk));
    if (Engine::Text* t = playerHpText.Get()) t->SetText(std::to_string(hpMax));
    // A missing price shows an empty text, not 0.
    if (Engine::Text* t = playerCostText.Get()) t->SetText(lvCost ? LevelupFormat::CostText(*lvCost) : "");
    // A rank the table has no row for has no price: it is as far as the character goes.
    const bool top = !lvCost || info.Rank >= lvMax;
    // Testing top first is what makes reading *lvCost valid, since top is true whenever there is
    // no price. At rank 3 of 10 with a cost of 500, 500 coins make the button live, while 499
    // leave it grey but still with the level-up caption.
    LevelupFormat::SetButton(playerLvBtn.Get(), playerLvBtnText.Get(), !top && info.Coin >= *lvCost,
                             top ? LevelupFormat::MaxCaption() : LevelupFormat::LevelupCaption());
}

// Appends rows and clears none, so it is meant for one call per view; UpdateBullets does the later
// refreshes.
void LevelupView::FillBullets(const std::vector<BulletInfo*>& infos, int coin, int rank) {
    Engine::RectTransform* holder = bulletHolder.Get();
    if (!holder) return;
    for (BulletInfo* info : infos) {
        Engine::GameObject* row = Engine::TemplateLoader::Instantiate(RowTemplate, holder);
        BulletLevelupBehaviour* bhv = row ? row->GetComponent<BulletLevelupBehaviour>() : nullptr;
        if (!bhv) {
            Engine::Log::Error(std::string("LevelupView: ") + RowTemplate + " has no BulletLevelupBehaviour");
            // An instance without the behaviour is removed so that no blank row stays in the list;
            // the other bullets still get theirs.
            if (row) Engine::World::Current().Destroy(row);
            continue;
        }
        bhv->SetBullet(*info, coin, rank);
        bhv->SetAction([this](BulletInfo& bullet) {
            // Sends the bullet's address, so the handler works on the same record the row shows,
            // not on a copy.
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter())
                UiEvents::BulletLevelup.RaiseOn(*center, &bullet);
        });
        bhvs.emplace_back(bhv);
    }
    CheckBullet();
}

void LevelupView::UpdateBullets(int coin, int rank) {
    // Rows that are gone are skipped; UpdateManually takes the rank first, unlike this method.
    for (const auto& ref : bhvs)
        if (BulletLevelupBehaviour* bhv = ref.Get()) bhv->UpdateManually(rank, coin);
    CheckBullet();
}

void LevelupView::CheckBullet() {
    // Stays false with no rows, or when no row is both affordable and below the character's rank,
    // and the quick button is then grey.
    bool any = false;
    for (const auto& ref : bhvs)
        if (const BulletLevelupBehaviour* bhv = ref.Get(); bhv && bhv->CanLevelup()) any = true;
    // The null caption leaves the button's own text alone, so the empty string is not shown.
    LevelupFormat::SetButton(quickLevelupBtn.Get(), nullptr, any, {});
}

}  // namespace Korvane
