#include "game/field/CameraManager.h"

#include "game/events/BattleEvents.h"

namespace Korvane {

void CameraManager::OnSingletonAwake() { cam = Engine::Camera::Main(); }

Engine::Camera* CameraManager::Cam() {
    if (!cam) cam = Engine::Camera::Main();
    return cam.Get();
}

void CameraManager::ShakeCamera() {
    Engine::Camera* camera = Cam();
    if (!camera) return;
    // Overlapping shakes would each return to where the other had moved the camera.
    shake.Kill(true);
    shake = Engine::Tween::ShakePosition(camera, ShakeSeconds, ShakeStrength, ShakeVibrato, 0, true);
}

void CameraManager::OnPlayerHit(const EventMessage& msg) {
    const auto* hit = msg.As<BulletHitEvent>();
    if (hit && (hit->HitCrucial || hit->IsCritical)) ShakeCamera();
}

}  // namespace Korvane
