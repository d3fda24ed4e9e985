/*
 * Shows one bullet and gathers the player's locks into a reroll request. FillBullet starts with an
 * empty request and builds the bars; a bar's OnLock then reaches OnBhvLocked, which changes the
 * locked groups, the price and the button. A press turns the locked groups into slot numbers and
 * raises a copy of the request, and the new effects come back through UpdateEffects, which keeps
 * bars and locks. Awake has to run before FillBullet, because it fills the references the rest
 * works through.
 */
#include "game/ui/screens/reforge/ReforgeStatusView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/TableText.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/reforge/BulletEffectBehaviour.h"

namespace Korvane {

namespace {
void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}
// Without a data cache the answer is 0, which keeps the reforge button off, as the lowest price is
// 200.
int AvailableDiamonds() {
    DataCache* cache = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
    return cache ? cache->GetAvailableDiamond() : 0;
}
}  // namespace

void ReforgeStatusView::Awake() {
    BaseGameView::Awake();
    bulletImg = FindComponent<Engine::Image>("Main/BulletTab/Image");
    nameText = FindComponent<Engine::Text>("Main/BulletTab/Name");
    descriptionText = FindComponent<Engine::Text>("Main/BulletTab/Description");
    if (Engine::GameObject* holder = FindObject("Main/Exeffect")) effectHolder = holder->GetTransform();
    reforgeBtn = FindComponent<Engine::Button>("Main/BtnHub/ReforgeBtn");
    costText = FindComponent<Engine::Text>("Main/BtnHub/ReforgeBtn/TrainCost/Value");
    activeBtn = FindComponent<Engine::Button>("Main/BtnHub/ActiveBtn");
    closeBtn = FindComponent<UI::CloseBtnBehaviour>("CloseBtn");
    // All three are children of the view and go with it.
    if (Engine::Button* b = reforgeBtn.Get()) b->OnClick().AddListener([this] { Reforge(); });
    if (Engine::Button* b = activeBtn.Get())
        b->OnClick().AddListener([this] {
            PlayUiSound("btn_click");
            // The id is read at the press, so this one listener serves whichever bullet FillBullet
            // showed last.
            UiEvents::ReforgePreReplace.Raise(curInfoId);
        });
    if (UI::CloseBtnBehaviour* c = closeBtn.Get())
        c->OnClicked().AddListener([] { UiEvents::ReforgeStatusClose.Raise(); });
}

void ReforgeStatusView::FillBullet(BulletInfo& bullet, bool inBattle) {
    bullet.Initialize();
    // A new request drops the locks made for a bullet shown before, whose groups mean nothing for
    // this one.
    curReforgeInfo = ReforgeInfo{};
    curInfoId = bullet.ConfigId;
    if (Engine::Image* img = bulletImg.Get()) {
        Engine::SpritePtr icon = UIResourceCache::GetBulletIcon(bullet.Config.Icon);
        img->SetSprite(icon);
        if (icon) img->SetNativeSize();
    }
    TableText::ShowBulletName(nameText.Get(), bullet.Config);
    TableText::ShowBulletDescription(descriptionText.Get(), bullet.Config);
    if (Engine::Text* t = costText.Get()) t->SetText(std::to_string(DiamondCostBase));
    if (Engine::Button* b = activeBtn.Get()) b->GetGameObject()->SetActive(!inBattle);

    // The bars and the references to them go together, so ShowEffects cannot fill a bar of the
    // previous bullet.
    ClearContent(effectHolder.Get());
    effectBhvs.clear();
    for (int k = 0; k < ReforgeInfo::SlotCount; ++k) {
        Engine::GameObject* go = effectHolder ? Engine::TemplateLoader::Instantiate(BarTemplate, effectHolder.Get()) : nullptr;
        BulletEffectBehaviour* bar = go ? go->GetComponent<BulletEffectBehaviour>() : nullptr;
        if (!bar) {
            Engine::Log::Error(std::string("ReforgeStatusView: ") + BarTemplate + " has no BulletEffectBehaviour");
            if (go) Engine::World::Current().Destroy(go);
            // A bar that could not be made is left out, so effectBhvs may end up with fewer than
            // five entries; this is why ShowEffects tests the index.
            continue;
        }
        bar->OnLock = [this](bool locked, int32_t group) { OnBhvLocked(locked, group); };
        effectBhvs.emplace_back(bar);
    }
    // Comes after the loop, since it writes into the bars just made.
    ShowEffects(bullet);
    RefreshReforgeBtn();
}

void ReforgeStatusView::ShowEffects(BulletInfo& bullet) {
    for (int k = 0; k < ReforgeInfo::SlotCount; ++k) {
        const size_t i = static_cast<size_t>(k);
        // Slots past the end of the bullet's list become empty: with two effects, slots 2 to 4
        // hold nullopt, and their bars are still told so, which replaces what they showed before.
        effects[i] = i < bullet.Effects.size() ? bullet.Effects[i] : std::nullopt;
        if (i < effectBhvs.size())
            if (BulletEffectBehaviour* bar = effectBhvs[i].Get()) bar->SetContent(effects[i]);
    }
}

void ReforgeStatusView::UpdateEffects(BulletInfo& bullet) {
    ShowEffects(bullet);
    RefreshReforgeBtn();
}

std::vector<BulletEffectBehaviour*> ReforgeStatusView::EffectBars() const {
    std::vector<BulletEffectBehaviour*> out;
    for (const auto& ref : effectBhvs)
        if (BulletEffectBehaviour* bar = ref.Get()) out.push_back(bar);
    return out;
}

// Two locks cost 200 + 2 * 50 = 300, and releasing one brings the price to 250. With five locks
// the request holds 450, but the text goes back to 200, as no reroll can be bought then.
void ReforgeStatusView::OnBhvLocked(bool locked, int32_t group) {
    auto& groups = curReforgeInfo.ExistGroups;
    if (locked) {
        groups.push_back(group);
        PlayUiSound("reforge_lock");
    } else {
        // A group that is not in the list leaves it unchanged.
        if (auto it = std::find(groups.begin(), groups.end(), group); it != groups.end()) groups.erase(it);
        PlayUiSound("reforge_unlock");
    }
    curReforgeInfo.DiamondCost = curReforgeInfo.CostOfLocks();
    if (Engine::Text* t = costText.Get())
        t->SetText(std::to_string(curReforgeInfo.AllLocked() ? DiamondCostBase : curReforgeInfo.DiamondCost));
    RefreshReforgeBtn();
}

void ReforgeStatusView::RefreshReforgeBtn() {
    // At a cost of 250, 250 diamonds leave the button off and 251 turn it on.
    if (Engine::Button* b = reforgeBtn.Get())
        b->SetInteractable(!curReforgeInfo.AllLocked() && AvailableDiamonds() > curReforgeInfo.DiamondCost);
}

void ReforgeStatusView::Reforge() {
    // The screen stays open after a press, so the slots of the previous press must go first.
    curReforgeInfo.FixedIndexes.clear();
    const auto& groups = curReforgeInfo.ExistGroups;
    for (int k = 0; k < ReforgeInfo::SlotCount; ++k) {
        const auto& effect = effects[static_cast<size_t>(k)];
        // With effects of groups 3, 7 and 9 in slots 0 to 2 and group 7 locked, FixedIndexes
        // becomes {1}. An empty slot is not fixed, so it counts as open in the reroll.
        if (effect && std::find(groups.begin(), groups.end(), effect->Group) != groups.end())
            curReforgeInfo.FixedIndexes.push_back(k);
    }
    // A copy: the controller gets it at the next delivery, when this screen may be gone.
    UiEvents::BulletReforge.Raise(std::make_shared<ReforgeInfo>(curReforgeInfo));
}

}  // namespace Korvane
