#include "game/ui/screens/battle/BulletInfoPanelBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/interface/ComponentProvider.h"

namespace Korvane {

void BulletInfoPanelBehaviour::OnEnable() {
    // Stop where it is: the swing starts from the tilt it has now.
    tween.Kill();
    tween = Engine::Tween::LocalRotate(GetTransform(), RestRotation, SwingSeconds).SetEase(Engine::Ease::OutSine);
}

void BulletInfoPanelBehaviour::OnPointerClick(Engine::PointerEventData&) {
    if (tween.IsPlaying()) return;
    const Engine::Vector2 to = isExpaned ? TuckedPos : OpenPos;
    tween = Engine::Tween::LocalMove(GetTransform(), Engine::Vector3{to.x, to.y, 0}, SlideSeconds)
                .SetEase(Engine::Ease::OutSine);
    isExpaned = !isExpaned;
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
}

void BulletInfoPanelBehaviour::OnDisable() {
    // Hidden half-way: it lands where it was going, so the next showing starts from a resting place.
    if (tween.IsActive()) tween.Kill(true);
}

void BulletInfoPanelBehaviour::OnDestroy() {
    tween.Kill();
    tween = {};
}

}  // namespace Korvane
