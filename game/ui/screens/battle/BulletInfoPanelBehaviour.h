#pragma once
/// The battle screen's bullet information panel: each time it shows it swings to its resting tilt (-45 degrees;
/// its parts are laid out counter-tilted so they read upright then), and a tap slides it between its tucked-in
/// place at the screen's left edge and its open one. A tap while it moves is ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"

namespace Korvane {

class BulletInfoPanelBehaviour : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr float RestRotation = -45;
    static constexpr float SwingSeconds = 0.5f;
    static constexpr float SlideSeconds = 0.3f;
    /// Local positions (design pixels from the view's bottom centre) tucked in and open.
    static constexpr Engine::Vector2 TuckedPos{-432, 130};
    static constexpr Engine::Vector2 OpenPos{-244, 312};

    bool IsExpanded() const { return isExpaned; }
    /// The swing or the slide is running.
    bool Animating() const { return tween.IsPlaying(); }

    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Tween tween;
    bool isExpaned = false;
};

}  // namespace Korvane
