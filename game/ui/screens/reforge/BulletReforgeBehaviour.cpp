/*
 * Drives one bullet tile of the reforge screen. SetContent stores the bullet's id and battle flag,
 * ShowHighlight switches between a masked, still tile and an unmasked, pulsing one, and Press
 * turns a tap into an event built from the stored values. Which event is raised depends on
 * willBeReplace.
 */
#include "game/ui/screens/reforge/BulletReforgeBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

void BulletReforgeBehaviour::Awake() {
    Engine::GameObject* go = GetGameObject();
    bg = go->GetComponent<Engine::Image>();
    button = go->GetComponent<Engine::Button>();
    if (Engine::Transform* mask = go->GetTransform()->Find("Mask")) maskObj = mask->GetGameObject();
    if (Engine::Transform* c = go->GetTransform()->Find("Content")) content = c->GetGameObject()->GetComponent<Engine::Image>();
    if (Engine::Image* img = bg.Get()) {
        // One loop fades from full alpha to PulseAlpha and back to 1, so each repeat starts where
        // the last one ended; -1 repeats it without end. It is paused right away, and
        // ShowHighlight starts it.
        seq = Engine::Sequence::Create()
                  .Append(Engine::Tween::Fade(img, PulseAlpha, PulseSeconds).SetEase(Engine::Ease::Linear))
                  .Append(Engine::Tween::Fade(img, 1.0f, PulseSeconds).SetEase(Engine::Ease::Linear))
                  .SetLoops(-1);
        seq.Pause();
    }
    if (Engine::Button* b = button.Get()) b->OnClick().AddListener([this] { Press(); });
}

void BulletReforgeBehaviour::SetContent(int32_t id, const Engine::SpritePtr& icon, bool battle) {
    bulletId = id;
    inBattle = battle;
    if (Engine::Image* img = content.Get()) {
        img->SetSprite(icon);
        // Sizing follows the sprite, so it is skipped when there is no icon to take a size from.
        if (icon) img->SetNativeSize();
    }
}

bool BulletReforgeBehaviour::MaskShown() const {
    const Engine::GameObject* mask = maskObj.Get();
    return mask && mask->ActiveSelf();
}

void BulletReforgeBehaviour::ShowHighlight(bool on) {
    if (Engine::GameObject* mask = maskObj.Get()) mask->SetActive(!on);
    if (on) {
        seq.Play();
    } else {
        seq.Pause();
    }
}

void BulletReforgeBehaviour::Press() {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
    // A tile marked for replacement raises only the replace event with its id. Otherwise the tile
    // is masked first and the status event carries both values, such as 7 and true for bullet 7 in
    // battle.
    if (willBeReplace) {
        UiEvents::ReforgeReplace.Raise(bulletId);
        return;
    }
    if (Engine::GameObject* mask = maskObj.Get()) mask->SetActive(true);
    UiEvents::ReforgeStatus.Raise(UIFrameWork::UiIntFlag{bulletId, inBattle});
}

}  // namespace Korvane
