/*
 * Drives one effect bar: SetContent fills the chip, name and lock from an optional effect, and a
 * tap runs ToggleLock. The lock flag lives here apart from the effect, so new content leaves it as
 * it was, and the owner hears of changes through OnLock.
 */
#include "game/ui/screens/reforge/BulletEffectBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/TableText.h"
#include "game/ui/UiText.h"

namespace Korvane {

namespace {
template <class T>
T* ChildComponent(Engine::GameObject* root, const char* name) {
    // A missing child gives null just as a missing component does, and the methods below skip an
    // image that was not found.
    Engine::Transform* child = root->GetTransform()->Find(name);
    return child ? child->GetGameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void BulletEffectBehaviour::Awake() {
    Engine::GameObject* go = GetGameObject();
    button = go->GetComponent<Engine::Button>();
    rarityImg = ChildComponent<Engine::Image>(go, "Rarity");
    descriptionText = ChildComponent<Engine::Text>(go, "Description");
    lockImg = ChildComponent<Engine::Image>(go, "Lock");
    lockedSprite = UIResourceCache::Get(LockedSprite);
    unlockedSprite = UIResourceCache::Get(UnlockedSprite);
    // The button is on the bar itself and goes with it.
    if (Engine::Button* b = button.Get()) b->OnClick().AddListener([this] { ToggleLock(); });
    // Needs the lock image and both sprites from above; it puts the open lock on a new bar, since
    // locked starts false.
    ShowLock();
}

void BulletEffectBehaviour::SetContent(const std::optional<Config::BulletExEffConfig>& effect) {
    hasEffect = effect.has_value();
    // Group 0 stands in for an empty slot and is not reported, because ToggleLock returns before
    // OnLock when there is no effect.
    effectGroup = hasEffect ? effect->Group : 0;
    if (Engine::Image* img = rarityImg.Get()) {
        img->GetGameObject()->SetActive(hasEffect);
        if (hasEffect) img->SetColor(UIResourceCache::GetRarityColor(effect->Rarity));
    }
    if (hasEffect) {
        TableText::ShowEffectName(descriptionText.Get(), *effect);
    } else {
        UiText::SetFormatted(descriptionText.Get(), "reforge.none", {});
    }
    if (Engine::Image* img = lockImg.Get()) img->GetGameObject()->SetActive(hasEffect);
}

void BulletEffectBehaviour::ToggleLock() {
    if (!hasEffect) return;
    locked = !locked;
    // The flag is already flipped here, so the callback gets the new state: a first tap on a bar
    // of group 5 passes true and 5.
    if (OnLock) OnLock(locked, effectGroup);
    ShowLock();
}

void BulletEffectBehaviour::ShowLock() {
    if (Engine::Image* img = lockImg.Get()) img->SetSprite(locked ? lockedSprite : unlockedSprite);
}

}  // namespace Korvane
