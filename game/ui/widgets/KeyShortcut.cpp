/*
 * Turns a key press into a click on whichever clickable component shares the object, trying a
 * Button first and a CloseBtnBehaviour second.
 */
#include "game/ui/widgets/KeyShortcut.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane::UI {

bool KeyShortcut::Press() {
    if (!IsActiveAndEnabled()) return false;
    if (Engine::Button* button = GetComponent<Engine::Button>()) {
        // A Button that refuses the press ends the search, so a CloseBtnBehaviour beside it is not
        // tried.
        if (!button->IsInteractable()) return false;
        button->Press();
        return true;
    }
    if (CloseBtnBehaviour* close = GetComponent<CloseBtnBehaviour>()) return close->Press();
    return false;
}

void KeyShortcut::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("role"); it != fields.end()) {
        // An unknown role only warns and leaves the current one in place.
        if (*it == "cancel") role = Role::Cancel;
        else if (*it == "default") role = Role::Default;
        else context.Warn(Name() + ": KeyShortcut role is \"cancel\" or \"default\"");
    }
}

}  // namespace Korvane::UI
