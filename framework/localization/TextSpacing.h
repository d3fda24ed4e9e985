#pragma once
/// TextSpacing: spreads the characters of the Text on its object apart, _textSpacing design pixels per
/// character: in each line the first character stays, the second moves by one spacing, the third by two...
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TextSpacing : public Engine::Component, public Engine::ITextMeshModifier {
public:
    float GetTextSpacing() const { return _textSpacing; }
    /// Also asks the text to rebuild its mesh.
    void SetTextSpacing(float value);

    void ModifyMesh(Engine::TextMesh& mesh) override;

    /// Field: "_textSpacing" (or "textSpacing").
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

private:
    void Refresh();
    float _textSpacing = 1;
};
