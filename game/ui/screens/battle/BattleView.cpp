/*
 * Draws the battle screen from values its caller passes in. Awake finds the parts by path, and the
 * later methods write into them; a part that was not found reads as null and drawing into it is
 * skipped. The reload and mask buttons answer by raising events on the view's event center, while
 * the guide button calls BattleUi directly. SetStage must come before GainProgress, which advances
 * the counts it stores, and SetBullets before the calls that take a bullet id, which search the
 * list it fills.
 */
#include "game/ui/screens/battle/BattleView.h"

#include <algorithm>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/IViewEventCenter.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/BulletConfig.h"
#include "game/data/DataCache.h"
#include "game/field/LoopMapBehaviour.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/TableText.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/screens/battle/BulletItemBehaviour.h"
#include "game/ui/widgets/UIPointBehaviour.h"

namespace Korvane {

namespace {

// On the progress bar disabled means passed, active the current monster and normal still to come.
// In the CP row normal means owned, active occupied and disabled used.
constexpr int PointNormal = 0, PointActive = 1, PointDisabled = -1;

void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}

// Takes the object out of its container at once, so what is added in the same frame is all it holds.
void DestroyNow(Engine::GameObject* go) {
    // The object is used again on the next line, so this relies on Destroy leaving it valid until
    // later.
    go->GetWorld().Destroy(go);
    go->GetTransform()->SetParent(nullptr, false);
}

}  // namespace

void BattleView::Awake() {
    BaseGameView::Awake();
    if (Engine::GameObject* go = FindObject("FunctionSection/Bullets")) {
        bulletTr = go->GetRectTransform();
        toggleGroup = go->GetComponent<Engine::ToggleGroup>();
        if (!toggleGroup) Engine::Log::Error("BattleView: FunctionSection/Bullets has no ToggleGroup");
    }
    resetBtn = FindComponent<Engine::Button>("FunctionSection/Bullets/Reset");
    stageText = FindComponent<Engine::Text>("LevelLabel/Text");
    if (Engine::GameObject* go = FindObject("BattleProgress")) battleProgressTr = go->GetRectTransform();
    battleTopImage = FindComponent<Engine::Image>("BattleProgress/Top");
    if (Engine::GameObject* cp = FindObject("FunctionSection/CP"))
        for (UI::UIPointBehaviour* point : cp->GetComponentsInChildren<UI::UIPointBehaviour>(true))
            cpPoints.emplace_back(point);
    loopMap = FindComponent<LoopMapBehaviour>("Map");
    maskGo = FindObject("FunctionSection/Mask");
    maskBtn = FindComponent<Engine::Button>("FunctionSection/Mask");
    if (Engine::GameObject* info = FindObject("BulletInfo")) {
        bulletInfoTr = info->GetRectTransform();
        bulletInfoIcon = FindComponent<Engine::Image>("Icon", info);
        std::vector<Engine::Text*> texts = info->GetComponentsInChildren<Engine::Text>(true);
        // The texts are told apart by position alone: the first is the skill line, the next five
        // are the effect lines and further ones are ignored. Reordering them in the template
        // changes which line shows what.
        if (!texts.empty()) bulletSpSkillText = texts.front();
        for (size_t i = 1; i < texts.size() && bulletEffectTexts.size() < 5; ++i) bulletEffectTexts.emplace_back(texts[i]);
        if (texts.size() < 6) Engine::Log::Error("BattleView: BulletInfo needs a skill text and five effect texts");
    }
    guideBtn = FindComponent<Engine::Button>("GuideBtn");

    // The buttons are children of the view and go with it, so `this` outlives every click.
    if (Engine::Button* b = resetBtn.Get())
        b->OnClick().AddListener([this] {
            // The center is looked up at the click, not in Awake, so one attached later is still
            // found; a click without one is dropped.
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::BulletLoad.RaiseOn(*center);
        });
    if (Engine::Button* b = maskBtn.Get())
        b->OnClick().AddListener([this] {
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::BattleTryMove.RaiseOn(*center);
        });
    if (Engine::Button* b = guideBtn.Get())
        b->OnClick().AddListener([] {
            PlayUiSound("btn_click");
            BattleUi::ShowGuide("battle");
        });
}

void BattleView::OnEnter(const UIFrameWork::BaseContext& context) {
    BaseGameView::OnEnter(context);
    // Each entry starts with the mask up, and taps on it raise BattleTryMove until ShowMask(false)
    // is called.
    ShowMask(true);
}

// ---- stage and progress ----------------------------------------------------------------------------------

void BattleView::SetStage(int stageLevel, int stageMax, int stageProgress, Engine::SpritePtr bgSprite) {
    UiText::SetFormatted(stageText.Get(), "battle.stageLabel", {std::to_string(stageLevel)});
    // Old points go first, because the new ones are added to the same holder and list.
    ClearProgress();
    Engine::RectTransform* holder = battleProgressTr.Get();
    // i is the monster's number counted from 1, and its point lands at index i - 1 of
    // progressPoints, which GainProgress relies on.
    for (int i = 1; i <= stageMax && holder; ++i) {
        Engine::GameObject* go = Engine::TemplateLoader::Instantiate(ProgressPointTemplate, holder);
        UI::UIPointBehaviour* point = go ? go->GetComponent<UI::UIPointBehaviour>() : nullptr;
        if (!point) {
            Engine::Log::Error(std::string("BattleView: ") + ProgressPointTemplate + " has no UIPointBehaviour");
            if (go) DestroyNow(go);
            // The template would fail the same way for the remaining points, so the loop stops.
            // The list is then shorter than stageMax, which GainProgress allows for.
            break;
        }
        // Each point sits where the fill reaches when the battle is at it.
        if (Engine::RectTransform* rt = go->GetRectTransform()) {
            // With five monsters the points stand at 0, 0.25, 0.5, 0.75 and 1 of the bar's width.
            // A single one stands in the middle, which also avoids dividing by zero.
            const float at = stageMax > 1 ? static_cast<float>(i - 1) / static_cast<float>(stageMax - 1) : 0.5f;
            rt->SetAnchorMin({at, 0.5f});
            rt->SetAnchorMax({at, 0.5f});
            rt->SetAnchoredPosition({0, 0});
        }
        point->SetState(i < stageProgress ? PointDisabled : i == stageProgress ? PointActive : PointNormal, false);
        progressPoints.emplace_back(point);
    }
    stageMaxMonsterNum = stageMax;
    stageCurProgressNum = stageProgress;
    // At monster 3 of 5 the fill is 2 / 4 = 0.5, exactly at the third point. A stage with one
    // monster shows a full bar.
    SetFill(stageMax > 1 ? static_cast<float>(stageProgress - 1) / static_cast<float>(stageMax - 1) : 1.0f);
    if (LoopMapBehaviour* map = loopMap.Get()) map->SetSprite(std::move(bgSprite));
}

void BattleView::ClearProgress() {
    if (Engine::RectTransform* holder = battleProgressTr.Get()) {
        // Collected first and destroyed afterwards, because DestroyNow takes children out of the
        // list being walked. Only objects with a UIPointBehaviour are taken, since the fill image
        // "Top" lives under the same holder and must stay.
        std::vector<Engine::GameObject*> points;
        for (Engine::Transform* child : holder->Children())
            if (child->GetGameObject()->GetComponent<UI::UIPointBehaviour>()) points.push_back(child->GetGameObject());
        for (Engine::GameObject* go : points) DestroyNow(go);
    }
    progressPoints.clear();
}

void BattleView::GainProgress() {
    // On the last monster nothing changes: neither the points, nor the fill, nor the map.
    if (stageCurProgressNum >= stageMaxMonsterNum) return;
    // Turns a monster number into its point, or nullptr when the number has no point or the point
    // is gone, so the count and fill advance even without points.
    const auto at = [this](int number) -> UI::UIPointBehaviour* {
        const int index = number - 1;
        return index >= 0 && index < static_cast<int>(progressPoints.size())
                   ? progressPoints[static_cast<size_t>(index)].Get()
                   : nullptr;
    };
    if (UI::UIPointBehaviour* point = at(stageCurProgressNum)) point->SetState(PointDisabled, false);
    // The old point is marked passed before this step and the new one active after it. Going from
    // 3 to 4 of 5 moves the fill from 0.5 to 0.75.
    ++stageCurProgressNum;
    if (UI::UIPointBehaviour* point = at(stageCurProgressNum)) point->SetState(PointActive, false);
    // stageMax is at least 2 here: the current point was below the last.
    SetFill(static_cast<float>(stageCurProgressNum - 1) / static_cast<float>(stageMaxMonsterNum - 1));
    if (LoopMapBehaviour* map = loopMap.Get()) map->Move();
}

void BattleView::SetFill(float amount) {
    if (Engine::Image* top = battleTopImage.Get()) top->SetFillAmount(amount);
}

// ---- CP -------------------------------------------------------------------------------------------------

void BattleView::SetCP(int owned, int occupied, int used) {
    // The row is split from the left: owned 3, occupied 1 and used 2 make points 0 to 2 normal,
    // point 3 active and points 4 and 5 disabled. Points past the three counts keep the look they
    // had.
    for (size_t i = 0; i < cpPoints.size(); ++i) {
        UI::UIPointBehaviour* point = cpPoints[i].Get();
        if (!point) continue;
        const int n = static_cast<int>(i);
        if (n < owned)
            point->SetState(PointNormal, false);
        else if (n < owned + occupied)
            point->SetState(PointActive, false);
        else if (n < owned + occupied + used)
            point->SetState(PointDisabled, false);
    }
}

void BattleView::SetCpPreview(int curOwned, int gained, int lost) {
    const int count = static_cast<int>(cpPoints.size());
    // The clamps keep the counts within the row: with ten points, an owned count of 12 is drawn as
    // 10 and leaves no room for gained points.
    const int owned = std::clamp(curOwned, 0, count);
    // A shot spends from the top of the row, so the last owned points are the ones that would go: they blink
    // in their normal look; the points a hit would add blink active just after them.
    const int kept = owned - std::clamp(lost, 0, owned);
    // With ten points, 4 owned, 2 gained and 3 lost, kept is 1 and reach is 6: point 0 is steady,
    // 1 to 3 blink normal, 4 and 5 blink active, and 6 to 9 are disabled.
    const int reach = owned + std::clamp(gained, 0, count - owned);
    for (int i = 0; i < count; ++i) {
        UI::UIPointBehaviour* point = cpPoints[static_cast<size_t>(i)].Get();
        if (!point) continue;
        if (i < kept)
            point->SetState(PointNormal, false);
        else if (i < owned)
            point->SetState(PointNormal, true);
        else if (i < reach)
            point->SetState(PointActive, true);
        else
            point->SetState(PointDisabled, false);
    }
}

// ---- bullet buttons --------------------------------------------------------------------------------------

void BattleView::SetBullets(const std::vector<BulletInfo*>& infos) {
    // Replaces the whole row, so button states such as used or extra counts start afresh and the
    // caller must set them again. Null entries are skipped.
    ClearBullets();
    for (const BulletInfo* info : infos)
        if (info) AddBullet(info->Config.Id, info->Config.Icon);
    KeepResetLast();
}

void BattleView::SetBullets(const std::vector<Config::BulletConfig>& configs) {
    ClearBullets();
    for (const Config::BulletConfig& config : configs) AddBullet(config.Id, config.Icon);
    KeepResetLast();
}

void BattleView::AddBullet(int32_t id, const std::string& icon) {
    Engine::RectTransform* holder = bulletTr.Get();
    if (!holder) return;
    Engine::GameObject* go = Engine::TemplateLoader::Instantiate(BulletItemTemplate, holder);
    BulletItemBehaviour* item = go ? go->GetComponent<BulletItemBehaviour>() : nullptr;
    if (!item) {
        Engine::Log::Error(std::string("BattleView: ") + BulletItemTemplate + " has no BulletItemBehaviour");
        if (go) DestroyNow(go);
        return;
    }
    // The id given here is what BulletButton later compares, so the item has its content before it
    // joins the list.
    item->SetContent(id, UIResourceCache::GetBulletIcon(icon));
    if (Engine::Toggle* toggle = item->GetToggle()) toggle->SetGroup(toggleGroup.Get());
    bullets.emplace_back(item);
}

// The reload button survives ClearBullets, so new items are added behind it; both SetBullets
// overloads therefore move it back to the end once they are done.
void BattleView::KeepResetLast() {
    if (Engine::Button* reset = resetBtn.Get()) reset->GetTransform()->SetAsLastSibling();
}

void BattleView::ClearBullets() {
    if (Engine::RectTransform* holder = bulletTr.Get()) {
        // A copy, because DestroyNow changes the holder's own child list during the loop.
        const std::vector<Engine::Transform*> children = holder->Children();
        // The reload button is spared because Awake found it and attached its listener only once.
        // Every other child is removed, whether or not it is in the bullets list.
        Engine::Transform* reset = resetBtn ? resetBtn->GetTransform() : nullptr;
        for (Engine::Transform* child : children)
            if (child != reset) DestroyNow(child->GetGameObject());
    }
    bullets.clear();
}

// Searches by configuration id and gives the first live match, so of two buttons with the same id
// only the earlier is reached. The per-bullet calls below treat nullptr as nothing to do.
BulletItemBehaviour* BattleView::BulletButton(int32_t id) const {
    for (const auto& ref : bullets)
        if (BulletItemBehaviour* item = ref.Get(); item && item->BulletId() == id) return item;
    return nullptr;
}

void BattleView::StartBattle() {
    // Only the first entry is tried: if its item is gone, no other bullet is selected in its
    // place.
    if (!bullets.empty())
        if (BulletItemBehaviour* first = bullets.front().Get()) first->Select();
}

void BattleView::ActivateBullets() {
    // Marks the whole row unused, whereas ActiveBullet does so for a single id.
    for (const auto& ref : bullets)
        if (BulletItemBehaviour* item = ref.Get()) item->SetUnused();
}

void BattleView::ActiveBullet(int32_t id) {
    if (BulletItemBehaviour* item = BulletButton(id)) item->SetUnused();
}

void BattleView::DeactivateBullet(int32_t id) {
    if (BulletItemBehaviour* item = BulletButton(id)) item->SetUsed();
}

void BattleView::GainCount(int32_t id) {
    if (BulletItemBehaviour* item = BulletButton(id)) item->GainCount();
}

void BattleView::ResetCount(int32_t id) {
    if (BulletItemBehaviour* item = BulletButton(id)) item->ResetCount();
}

void BattleView::UpdateBulletIntro(const BulletInfo& info) {
    if (Engine::Image* icon = bulletInfoIcon.Get()) {
        icon->SetSprite(UIResourceCache::GetBulletIcon(info.Config.Icon));
        icon->SetEnabled(true);
    }
    TableText::ShowBulletSkill(bulletSpSkillText.Get(), info.Config);
    // A repaired save may carry fewer than five effects, or empty slots: those lines stay blank.
    for (size_t k = 0; k < bulletEffectTexts.size(); ++k) {
        Engine::Text* text = bulletEffectTexts[k].Get();
        if (!text) continue;
        if (k < info.Effects.size() && info.Effects[k].has_value()) {
            TableText::ShowEffectName(text, *info.Effects[k]);
        } else {
            // SetPlain also drops an id still kept on the line, so a language change cannot bring
            // back the effect name of a bullet shown before.
            UiText::SetPlain(text, {});
        }
    }
    // Opened last, when the icon and texts already belong to this bullet. A panel that is already
    // open is only refilled.
    if (Engine::RectTransform* panel = bulletInfoTr.Get(); panel && !panel->GetGameObject()->ActiveSelf())
        panel->GetGameObject()->SetActive(true);
}

// ---- mask and reload -------------------------------------------------------------------------------------

void BattleView::ShowMask(bool shown) {
    if (Engine::GameObject* go = maskGo.Get()) go->SetActive(shown);
}

bool BattleView::MaskShown() const {
    Engine::GameObject* go = maskGo.Get();
    // Reads the mask's own active flag, and a missing mask counts as not shown.
    return go && go->ActiveSelf();
}

void BattleView::SetReloadInteractable(bool interactable) {
    if (Engine::Button* reset = resetBtn.Get()) reset->SetInteractable(interactable);
}

Engine::Transform* BattleView::BulletTr() const { return bulletTr.Get(); }

// May be nullptr, since Awake leaves the reference empty when the view has no "BulletInfo" object.
Engine::GameObject* BattleView::BulletInfoPanel() const {
    Engine::RectTransform* panel = bulletInfoTr.Get();
    return panel ? panel->GetGameObject() : nullptr;
}

}  // namespace Korvane
