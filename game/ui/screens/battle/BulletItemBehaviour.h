#pragma once
/// One bullet button of the battle screen: a toggle showing the bullet's icon ("Content"), an extra-shot badge
/// ("Count") and, once the bullet is fired, a mask that takes the taps. Turning the toggle on posts
/// "bullet.select" with the bullet's configuration id, turning it off "bullet.unSelect".
///
/// BulletItemMaskBehaviour: the click catcher over a used button; a tap on it never reaches the toggle.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Korvane {

class BulletItemMaskBehaviour : public Engine::Component,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerClickHandler {
public:
    /// Run on every tap of the mask.
    std::function<void()> OnClick;

    /// Takes the press itself, so the button's toggle under it never sees the tap.
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

class BulletItemBehaviour : public Engine::Component {
public:
    /// Shows the bullet; the badge text is cleared, its count is kept.
    void SetContent(int32_t id, Engine::SpritePtr sprite);
    /// Turns the toggle on (nothing is posted when it already is).
    void Select();
    /// Ready again: the mask hides.
    void SetUnused();
    /// Fired: the toggle turns off (posting "bullet.unSelect" when it was on) and the mask shows.
    void SetUsed();
    void GainCount();
    void ResetCount();

    int32_t BulletId() const { return bulletId; }
    int CurCount() const { return curCount; }
    /// The mask is up.
    bool IsUsed() const;
    Engine::Toggle* GetToggle() const { return toggle.Get(); }
    Engine::Image* Content() const { return content.Get(); }
    Engine::Text* CountText() const { return countText.Get(); }
    BulletItemMaskBehaviour* Mask() const { return mask.Get(); }

protected:
    void Awake() override;

private:
    void OnToggle(bool on);

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Image> content;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<BulletItemMaskBehaviour> mask;
    int32_t bulletId = 0;
    int curCount = 0;
};

}  // namespace Korvane
