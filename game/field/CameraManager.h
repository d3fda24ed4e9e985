#pragma once
/// CameraManager: shakes the main camera. A new shake first finishes the one still running, so the camera
/// always comes back to where it stood.
#include "engine/core/Ref.h"
#include "engine/core/Singletons.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace Korvane {

class EventMessage;

class CameraManager : public Engine::SingletonComponent<CameraManager> {
public:
    static constexpr float ShakeSeconds = 0.3f;
    static constexpr float ShakeStrength = 1;
    static constexpr int ShakeVibrato = 10;

    /// Shakes the camera's position for 0.3 s (strength 1, 10 swings, no randomness, fading out).
    void ShakeCamera();
    /// Shakes for a BulletHitEvent that struck the vital area or rolled a critical. Not on the event bus:
    /// bullet hits do not shake the camera.
    void OnPlayerHit(const EventMessage& msg);

    Engine::Camera* Cam();

protected:
    void OnSingletonAwake() override;

private:
    Engine::Ref<Engine::Camera> cam;
    Engine::Tween shake;
};

}  // namespace Korvane
