#pragma once
/// BulletEffectBehaviour: one effect bar of the reforge status screen: a rarity chip in the effect's rarity
/// colour, the effect's name and a lock. A tap flips the lock and tells the screen (OnLock) with the new flag and
/// the effect's group. An empty slot reads "无", shows no chip and cannot be locked: it has no group to keep.
///
/// Template "Prefab/UI/BulletEffectBar": a Button on the root, children "Rarity" (Image), "Description" (Text),
/// "Lock" (Image).
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BulletExEffConfig.h"

namespace Korvane {

class BulletEffectBehaviour : public Engine::Component {
public:
    static constexpr const char* LockedSprite = "Art/Icon/UI/locked";
    static constexpr const char* UnlockedSprite = "Art/Icon/UI/unlocked";
    /// Called with the new lock flag and the effect's group after every flip.
    std::function<void(bool locked, int32_t group)> OnLock;

    /// Shows the effect, or the empty slot; the lock stays as it is.
    void SetContent(const std::optional<Config::BulletExEffConfig>& effect);
    /// The bar's tap: flips the lock (nothing for an empty slot).
    void ToggleLock();

    bool Locked() const { return locked; }
    bool HasEffect() const { return hasEffect; }
    int32_t EffectGroup() const { return effectGroup; }
    Engine::Button* Button() const { return button.Get(); }
    Engine::Image* RarityImg() const { return rarityImg.Get(); }
    Engine::Image* LockImg() const { return lockImg.Get(); }
    Engine::Text* DescriptionText() const { return descriptionText.Get(); }

protected:
    void Awake() override;

private:
    void ShowLock();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> rarityImg;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> lockImg;
    Engine::SpritePtr lockedSprite;
    Engine::SpritePtr unlockedSprite;
    bool locked = false;
    bool hasEffect = false;
    int32_t effectGroup = 0;
};

}  // namespace Korvane
