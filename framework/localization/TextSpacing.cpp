#include "framework/localization/TextSpacing.h"

#include "engine/core/Log.h"

void TextSpacing::SetTextSpacing(float value) {
    _textSpacing = value;
    Refresh();
}

void TextSpacing::Refresh() {
    if (Engine::GameObject* go = GetGameObject())
        if (auto* text = go->GetComponent<Engine::Text>()) text->SetVerticesDirty();
}

void TextSpacing::ModifyMesh(Engine::TextMesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.glyphs.empty()) return;
    if (!GetComponent<Engine::Text>()) {
        Engine::Log::Error("Missing Text component");
        return;
    }
    // Lines are counted on the laid-out characters (a line feed belongs to the line it ends), so rich-text
    // tags, which have no quads, do not shift the count.
    int indexInLine = 0;
    for (Engine::TextGlyph& glyph : mesh.glyphs) {
        const float dx = _textSpacing * static_cast<float>(indexInLine);
        for (Engine::Vector2& corner : glyph.corners) corner.x += dx;
        ++indexInLine;
        if (glyph.character == U'\n') indexInLine = 0;
    }
}

void TextSpacing::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    for (const char* key : {"_textSpacing", "textSpacing"})
        if (auto it = fields.find(key); it != fields.end() && it->is_number()) _textSpacing = it->get<float>();
}
