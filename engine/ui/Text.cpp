#include "engine/ui/Text.h"

#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace Engine {

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
    static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    dirty = true;
}
void Text::SetFontSize(int value) {
    if (value == settings.fontSize) return;
    settings.fontSize = value;
    dirty = true;
}
void Text::SetFont(std::string resourcePath) {
    settings.font = std::move(resourcePath);
    dirty = true;
}
void Text::SetBold(bool value) {
    settings.bold = value;
    dirty = true;
}
void Text::SetAlignment(TextAnchor value) {
    settings.alignment = value;
    dirty = true;
}
void Text::SetHorizontalOverflow(HorizontalOverflow value) {
    settings.wrap = value == HorizontalOverflow::Wrap;
    dirty = true;
}
void Text::SetLineSpacing(float value) {
    settings.lineSpacing = value;
    dirty = true;
}
void Text::SetCharacterSpacing(float value) {
    if (value == settings.characterSpacing) return;
    settings.characterSpacing = value;
    dirty = true;
}
void Text::SetRichText(bool value) {
    settings.richText = value;
    dirty = true;
}

float Text::GetPreferredWidth() const { return MeasureText(text, settings, 0).x; }

float Text::GetPreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    return MeasureText(text, settings, rt ? rt->GetRect().width : 0).y;
}

void Text::ForceMeshUpdate() {
    const RectTransform* rt = GetRectTransform();
    builtFor = rt ? rt->GetRect() : Rect{};
    mesh = LayoutText(text, settings, builtFor);
    for (ITextMeshModifier* modifier : GetGameObject()->GetComponents<ITextMeshModifier>())
        if (auto* c = dynamic_cast<Component*>(modifier); !c || c->IsActiveAndEnabled()) modifier->ModifyMesh(mesh);
    dirty = false;
}

const TextMesh& Text::GetMesh() {
    const RectTransform* rt = GetRectTransform();
    if (dirty || (rt && !(rt->GetRect() == builtFor))) ForceMeshUpdate();
    return mesh;
}

int Text::FindIntersectingLink(Vector2 screenPoint) {
    const TextMesh& m = GetMesh();
    if (m.links.empty()) return -1;
    const Vector2 local = GetTransform()->InverseTransformPoint(Vector3(screenPoint));
    return m.FindLinkAt(local);
}

const TextLinkInfo* Text::GetLinkInfo(int index) {
    const TextMesh& m = GetMesh();
    if (index < 0 || index >= int(m.links.size())) return nullptr;
    return &m.links[size_t(index)];
}

void Text::Paint(UIPainter& painter, Color finalColor) {
    if (text.empty() || finalColor.a <= 0) return;
    const TextMesh& m = GetMesh();
    painter.DrawText(m, settings.font, settings.fontSize, settings.bold, finalColor);
}

void Text::Deserialize(const Json& fields, TemplateContext& context) {
    Graphic::Deserialize(fields, context);
    if (auto it = fields.find("text"); it != fields.end() && it->is_string()) text = it->get<std::string>();
    if (auto it = fields.find("font"); it != fields.end() && it->is_string()) settings.font = it->get<std::string>();
    if (auto it = fields.find("fontSize"); it != fields.end() && it->is_number()) settings.fontSize = it->get<int>();
    if (auto it = fields.find("bold"); it != fields.end() && it->is_boolean()) settings.bold = it->get<bool>();
    if (auto it = fields.find("alignment"); it != fields.end() && it->is_string())
        if (!ParseTextAnchor(it->get<std::string>(), settings.alignment))
            context.Warn("text alignment \"" + it->get<std::string>() + "\" unknown");
    if (auto it = fields.find("wrap"); it != fields.end() && it->is_boolean()) settings.wrap = it->get<bool>();
    if (auto it = fields.find("lineSpacing"); it != fields.end() && it->is_number()) settings.lineSpacing = it->get<float>();
    if (auto it = fields.find("characterSpacing"); it != fields.end() && it->is_number())
        settings.characterSpacing = it->get<float>();
    if (auto it = fields.find("richText"); it != fields.end() && it->is_boolean()) settings.richText = it->get<bool>();
    dirty = true;
}

}  // namespace Engine
