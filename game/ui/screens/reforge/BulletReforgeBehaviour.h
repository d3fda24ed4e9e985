#pragma once
/// BulletReforgeBehaviour: one bullet box of the reforge screen, in the battle slot row or the reserve list.
/// A tap asks for the bullet's status screen ("reforge.status" with the id and whether it is in battle) and
/// shows the box's frame ("Mask"); while the box is a target of replace mode the tap names it as the slot to
/// take the waiting bullet instead ("reforge.replace"). Highlighted, the frame hides and the box's background
/// pulses (alpha 1 -> 0.4 -> 1, 1.2 s each way, without end).
///
/// Template "Prefab/UI/BulletReforgeBox": an Image and a Button on the root, children "Mask" and "Content"
/// (Image: the bullet icon at its native size).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Korvane {

class BulletReforgeBehaviour : public Engine::Component {
public:
    static constexpr float PulseAlpha = 0.4f;
    static constexpr float PulseSeconds = 1.2f;

    void SetContent(int32_t id, const Engine::SpritePtr& icon, bool inBattle);
    /// On: the frame hides and the pulse plays. Off: the frame shows and the pulse stops where it is.
    void ShowHighlight(bool on);
    /// The box's tap (see the type's note).
    void Press();

    int32_t BulletId() const { return bulletId; }
    bool InBattle() const { return inBattle; }
    bool WillBeReplace() const { return willBeReplace; }
    void SetWillBeReplace(bool value) { willBeReplace = value; }
    bool Highlighted() const { return seq.IsPlaying(); }
    bool MaskShown() const;
    Engine::Button* Button() const { return button.Get(); }
    Engine::Image* Bg() const { return bg.Get(); }
    Engine::Image* Content() const { return content.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> maskObj;
    Engine::Ref<Engine::Image> content;
    Engine::Sequence seq;
    int32_t bulletId = 0;
    bool inBattle = false;
    bool willBeReplace = false;
};

}  // namespace Korvane
