#pragma once
/// KeyShortcut: marks a screen's button for the keyboard. "cancel" is the button Esc presses (the close
/// button), "default" the one Space and Enter press. The press goes through the button's own click path, so a
/// button that is disabled, inactive or shut by its screen's gate does what a tap would do: nothing.
#include <string>

#include "engine/core/Component.h"

namespace Korvane::UI {

class KeyShortcut : public Engine::Component {
public:
    enum class Role { Cancel, Default };
    Role GetRole() const { return role; }
    void SetRole(Role value) { role = value; }
    /// Presses the Button or the CloseBtnBehaviour on this object as a tap would; false when there is none,
    /// or the button takes no press now.
    bool Press();

    /// Field: "role" ("cancel" or "default").
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Role role = Role::Default;
};

}  // namespace Korvane::UI
