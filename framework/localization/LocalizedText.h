#pragma once
/// LocalizedText: shows the current language's text for its text id on the Text of its own object, and
/// again after every language change.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Korvane::UIFrameWork {

class LocalizedText : public Engine::Component {
public:
    /// Sets the label to the text of textID (left as it is when the id has no text).
    void SetupTextID(const std::string& textID);
    /// Kept for templates that pass parameters; it does nothing.
    void SetupTextID(const std::string& textID, const std::vector<std::string>& replaceParams);

    const std::string& TextID() const { return _textID; }

    /// Field: "_textID" (or "textID").
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _textID;
    Engine::Ref<Engine::Text> _label;
    int callbackId = 0;
};

}  // namespace Korvane::UIFrameWork
