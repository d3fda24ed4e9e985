/*
 * Fills one row of the bullet list and passes its button's clicks on. Awake finds the parts under
 * the row's object, SetBullet stores the bullet and draws it, and UpdateManually draws the same
 * bullet again after coins or ranks change. No purchase is made here: a click only calls the
 * stored action.
 */
#include "game/ui/screens/levelup/BulletLevelupBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/bullets/BulletInfo.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/screens/levelup/LevelupFormat.h"

namespace Korvane {

namespace {

// A missing part is logged and left null; the code that uses the parts tests for that, so the rest
// of the row still works.
template <class T>
T* Part(Engine::GameObject* root, const char* path) {
    Engine::Transform* at = root->GetTransform()->Find(path);
    T* part = at ? at->GetGameObject()->GetComponent<T>() : nullptr;
    if (!part) Engine::Log::Warning(std::string("BulletLevelupBox: no ") + path);
    return part;
}

}  // namespace

void BulletLevelupBehaviour::Awake() {
    Engine::GameObject* root = GetGameObject();
    bulletImg = Part<Engine::Image>(root, "Bullet");
    lvText = Part<Engine::Text>(root, "Level/Value");
    atkText = Part<Engine::Text>(root, "Atk/Value");
    costText = Part<Engine::Text>(root, "Cost/Content");
    lvBtn = Part<Engine::Button>(root, "LevelupBtn");
    btnText = Part<Engine::Text>(root, "LevelupBtn/Text");
    // The button is part of the row and goes with it, so `this` outlives every click.
    if (Engine::Button* b = lvBtn.Get())
        b->OnClick().AddListener([this] {
            // Both are read at click time, so nothing happens until SetBullet and SetAction have
            // run.
            if (_info && action) action(*_info);
        });
}

void BulletLevelupBehaviour::SetBullet(BulletInfo& info, int curCoin, int curRank) {
    _info = &info;
    const int cost = info.CoinCost();
    if (Engine::Image* img = bulletImg.Get()) img->SetSprite(UIResourceCache::GetBulletIcon(info.Config.Icon));
    if (Engine::Text* t = lvText.Get()) t->SetText(std::to_string(info.Rank));
    if (Engine::Text* t = atkText.Get()) t->SetText(LevelupFormat::AtkText(info.Atk()));
    if (Engine::Text* t = costText.Get()) t->SetText(LevelupFormat::CostText(cost));
    const bool belowRank = info.Rank < curRank;
    // A cost of 300 with 300 coins at rank 2 of 3 is live; at rank 3 of 3 it is not, however many
    // coins there are.
    canLevelup = curCoin >= cost && belowRank;
    LevelupFormat::SetButton(lvBtn.Get(), btnText.Get(), canLevelup,
                             belowRank ? LevelupFormat::LevelupCaption() : LevelupFormat::MaxCaption());
}

// Takes the rank before the coins, the reverse of SetBullet; both are ints, so a swap would still
// compile.
void BulletLevelupBehaviour::UpdateManually(int curRank, int curCoin) {
    if (_info) SetBullet(*_info, curCoin, curRank);
}

}  // namespace Korvane
