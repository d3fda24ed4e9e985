#pragma once
/// PressedSpriteBehaviour: gives a button its pressed picture. While the button on the same object is held
/// down, its image shows the pressed sprite (the art draws the button moved down with a thinner edge) and the
/// label child drops by the same amount, so the face and its text sink together; released, both come back.
/// A button that turns non-interactable while held shows its normal sprite again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace Korvane::UI {

class PressedSpriteBehaviour : public Engine::Component {
public:
    bool ShowsPressed() const { return showsPressed; }

    /// Fields: "pressedSprite" (resource path), "label" (path of the child that sinks, from this object),
    /// "labelDrop" (design pixels).
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(bool pressed);

    std::string pressedPath;
    std::string labelPath;
    float labelDrop = 4;
    Engine::SpritePtr normalSprite;
    Engine::SpritePtr pressedSprite;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::RectTransform> label;
    bool showsPressed = false;
};

}  // namespace Korvane::UI
