/*
 * Writes the text for a stored id onto the object's Text component. Start finds the label and
 * applies the id; while enabled, a registered callback applies it again after a language change.
 * An id set before Start is only stored, and Start then shows it.
 */
#include "framework/localization/LocalizedText.h"

#include "framework/localization/Localization.h"

namespace Korvane::UIFrameWork {

namespace {
// The language table is made on first use, so a template can show texts before anything else asked.
Localization& Languages() {
    if (Localization* l = UiSingleton<Localization>::Instance()) return *l;
    return *UiSingleton<Localization>::Create();
}
}  // namespace

void LocalizedText::Start() {
    _label = GetComponent<Engine::Text>();
    SetupTextID(_textID);
}

void LocalizedText::OnEnable() {
    if (callbackId) return;
    // The callback captures a Ref, not this, so a call after the component is gone finds null and
    // does nothing.
    Engine::Ref<LocalizedText> self(this);
    callbackId = Languages().Register([self] {
        if (LocalizedText* t = self.Get()) t->SetupTextID(t->_textID);
    });
}

void LocalizedText::OnDisable() {
    if (!callbackId) return;
    // Instance rather than Languages(), so disabling does not create a table just to unregister
    // from it.
    if (Localization* l = UiSingleton<Localization>::Instance()) l->UnRegister(callbackId);
    callbackId = 0;
}

void LocalizedText::SetupTextID(const std::string& textID) {
    _textID = textID;
    Engine::Text* label = _label.Get();
    if (!label) return;
    if (auto text = Languages().GetText(textID)) label->SetText(*text);
}

void LocalizedText::SetupTextID(const std::string& /*textID*/, const std::vector<std::string>& /*replaceParams*/) {}

void LocalizedText::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    // "textID" is read last, so it wins when both keys hold strings.
    for (const char* key : {"_textID", "textID"})
        if (auto it = fields.find(key); it != fields.end() && it->is_string()) _textID = it->get<std::string>();
}

}  // namespace Korvane::UIFrameWork
