/*
 * Holds a string with its text settings and lays it out into a mesh only when someone needs it.
 * Setters go through Changed, which marks the mesh stale and raises a version number; the mesh is
 * rebuilt on the next GetMesh, and the preferred sizes are measured again when next asked for.
 * Painting and link lookups both go through GetMesh, so they work from the same up-to-date layout.
 */
#include "engine/ui/Text.h"

#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace Engine {

// The position in the list is cast straight to TextAnchor, so the names must keep the enum's
// order: "MiddleCenter" is found at 4 and becomes value 4. An unknown name returns false and
// leaves out untouched.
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
    // Setting the same text again costs nothing, so callers may do it every frame without forcing
    // a new layout.
    if (value == textValue) return;
    textValue = std::move(value);
    Changed();
}
void Text::SetFontSize(int value) {
    if (value == textSettings.fontSize) return;
    textSettings.fontSize = value;
    Changed();
}
void Text::SetFont(std::string resourcePath) {
    textSettings.font = std::move(resourcePath);
    Changed();
}
void Text::SetBold(bool value) {
    textSettings.bold = value;
    Changed();
}
void Text::SetAlignment(TextAnchor value) {
    textSettings.alignment = value;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalOverflow value) {
    textSettings.wrap = value == HorizontalOverflow::Wrap;
    Changed();
}
void Text::SetLineSpacing(float value) {
    textSettings.lineSpacing = value;
    Changed();
}
void Text::SetCharacterSpacing(float value) {
    if (value == textSettings.characterSpacing) return;
    textSettings.characterSpacing = value;
    Changed();
}
void Text::SetRichText(bool value) {
    textSettings.richText = value;
    Changed();
}

// Several setters in a row cost one layout, because this only marks things stale. Any new setter
// that affects the layout must end here, or the old mesh and sizes stay in use.
void Text::Changed() {
    meshDirty = true;
    ++version;
    if (const GameObject* go = GetGameObject()) go->NoteLayoutChange();  // its preferred size may differ
}

float Text::GetPreferredWidth() const {
    // Measured with a wrap width of 0 whatever the rectangle is, so the version alone decides
    // whether the stored value still holds.
    if (preferredWidth.version != version) preferredWidth = {version, 0, MeasureText(textValue, textSettings, 0).x};
    return preferredWidth.value;
}

float Text::GetPreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    const float wrapWidth = rt ? rt->GetRect().width : 0;
    // Height depends on where lines wrap, so the stored value is also tied to the rectangle's
    // width: going from 200 to 150 wide measures again even with the same text.
    if (preferredHeight.version != version || !(preferredHeight.wrapWidth == wrapWidth))
        preferredHeight = {version, wrapWidth, MeasureText(textValue, textSettings, wrapWidth).y};
    return preferredHeight.value;
}

// Lays the text out for the current rectangle, then lets each modifier on this object edit the
// mesh in turn, each seeing the changes of those before it.
void Text::ForceMeshUpdate() {
    const RectTransform* rt = GetRectTransform();
    builtFor = rt ? rt->GetRect() : Rect{};
    cachedMesh = LayoutText(textValue, textSettings, builtFor);
    // The interface does not say whether its owner is enabled, hence the cast to Component.
    // Disabled components are skipped, and a modifier that is not a Component always runs.
    for (ITextMeshModifier* modifier : GetGameObject()->GetComponents<ITextMeshModifier>())
        if (auto* c = dynamic_cast<Component*>(modifier); !c || c->IsActiveAndEnabled()) modifier->ModifyMesh(cachedMesh);
    meshDirty = false;
}

const TextMesh& Text::GetMesh() {
    const RectTransform* rt = GetRectTransform();
    // Resizing the rectangle does not go through Changed, so it is compared with the one the mesh
    // was built for.
    if (meshDirty || (rt && !(rt->GetRect() == builtFor))) ForceMeshUpdate();
    return cachedMesh;
}

int Text::FindIntersectingLink(Vector2 screenPoint) {
    // Fetched first so that the links belong to the current text. The result is -1 when the text
    // has no links.
    const TextMesh& m = GetMesh();
    if (m.links.empty()) return -1;
    // The mesh is laid out in this object's local space, so the screen point is brought there
    // before the test.
    const Vector2 local = GetTransform()->InverseTransformPoint(Vector3(screenPoint));
    return m.FindLinkAt(local);
}

// The pointer leads into the cached mesh, which the next rebuild replaces, so use it at once and
// do not keep it. An index outside the list, including the -1 from FindIntersectingLink, gives
// null.
const TextLinkInfo* Text::GetLinkInfo(int index) {
    const TextMesh& m = GetMesh();
    if (index < 0 || index >= int(m.links.size())) return nullptr;
    return &m.links[size_t(index)];
}

void Text::Paint(UIPainter& painter, Color finalColor) {
    // Returning before GetMesh spares invisible text its layout.
    if (textValue.empty() || finalColor.a <= 0) return;
    const TextMesh& m = GetMesh();
    painter.DrawText(m, textSettings.font, textSettings.fontSize, textSettings.bold, finalColor);
}

void Text::Deserialize(const Json& fields, TemplateContext& context) {
    Graphic::Deserialize(fields, context);
    // Writes the fields directly instead of through the setters, so the single Changed at the end
    // covers them all. Missing or wrongly typed fields keep their present values.
    if (auto it = fields.find("text"); it != fields.end() && it->is_string()) textValue = it->get<std::string>();
    if (auto it = fields.find("font"); it != fields.end() && it->is_string()) textSettings.font = it->get<std::string>();
    if (auto it = fields.find("fontSize"); it != fields.end() && it->is_number()) textSettings.fontSize = it->get<int>();
    if (auto it = fields.find("bold"); it != fields.end() && it->is_boolean()) textSettings.bold = it->get<bool>();
    if (auto it = fields.find("alignment"); it != fields.end() && it->is_string())
        if (!ParseTextAnchor(it->get<std::string>(), textSettings.alignment))
            context.Warn("text alignment \"" + it->get<std::string>() + "\" unknown");
    if (auto it = fields.find("wrap"); it != fields.end() && it->is_boolean()) textSettings.wrap = it->get<bool>();
    if (auto it = fields.find("lineSpacing"); it != fields.end() && it->is_number()) textSettings.lineSpacing = it->get<float>();
    if (auto it = fields.find("characterSpacing"); it != fields.end() && it->is_number())
        textSettings.characterSpacing = it->get<float>();
    if (auto it = fields.find("richText"); it != fields.end() && it->is_boolean()) textSettings.richText = it->get<bool>();
    Changed();
}

}  // namespace Engine
