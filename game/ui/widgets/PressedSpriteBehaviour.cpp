/*
 * Polls the button's held state and turns it into a sprite swap and a label shift. Deserialize
 * stores the paths, Awake resolves them, and LateUpdate and OnDisable both go through Show, which
 * acts only when the state changes.
 */
#include "game/ui/widgets/PressedSpriteBehaviour.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Korvane::UI {

void PressedSpriteBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("pressedSprite"); it != fields.end() && it->is_string()) pressedPath = it->get<std::string>();
    if (auto it = fields.find("label"); it != fields.end() && it->is_string()) labelPath = it->get<std::string>();
    if (auto it = fields.find("labelDrop"); it != fields.end()) {
        if (it->is_number())
            labelDrop = it->get<float>();
        else
            context.Warn("PressedSpriteBehaviour: \"labelDrop\" is not a number");
    }
}

void PressedSpriteBehaviour::Awake() {
    button = GetComponent<Engine::Button>();
    image = GetComponent<Engine::Image>();
    if (!pressedPath.empty()) pressedSprite = Engine::Sprites::Load(pressedPath);
    if (!labelPath.empty())
        if (Engine::GameObject* go = GetGameObject()->Find(labelPath)) label = go->GetTransform()->AsRect();
}

// Restores the look at once, so an object disabled in mid-press does not keep the pressed sprite
// and the lowered label.
void PressedSpriteBehaviour::OnDisable() { Show(false); }

void PressedSpriteBehaviour::LateUpdate() {
    const Engine::Button* b = button.Get();
    Show(b && b->IsPressed() && b->IsInteractable());
}

void PressedSpriteBehaviour::Show(bool pressed) {
    // The label shift below is relative, so without this check a held button's label would sink
    // further at every update.
    if (pressed == showsPressed) return;
    showsPressed = pressed;
    // The normal sprite is taken at each press: the screen may have changed it since.
    if (Engine::Image* img = image.Get(); img && pressedSprite) {
        if (pressed) normalSprite = img->GetSprite();
        img->SetSprite(pressed ? pressedSprite : normalSprite);
    }
    if (Engine::RectTransform* rt = label.Get()) {
        Engine::Vector2 p = rt->AnchoredPosition();
        // With the default labelDrop of 4, a label at y 10 goes to 6 on the press and returns to
        // 10 on the release.
        p.y += pressed ? -labelDrop : labelDrop;
        rt->SetAnchoredPosition(p);
    }
}

}  // namespace Korvane::UI
