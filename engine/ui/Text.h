#pragma once
/// Text: a UI label. Rich-text colour tags and links, alignment, wrapping, line and letter spacing, preferred
/// size for layouts, a per-character mesh that mesh effects (ITextMeshModifier on the same object) may move,
/// and a link hit test by screen point.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A component that moves a text's character quads each time the mesh is rebuilt (letter spacing, waves).
struct ITextMeshModifier {
    virtual ~ITextMeshModifier() = default;
    virtual void ModifyMesh(TextMesh& mesh) = 0;
};

class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };

    const std::string& GetText() const { return textValue; }
    void SetText(std::string value);
    int GetFontSize() const { return textSettings.fontSize; }
    void SetFontSize(int value);
    const std::string& GetFont() const { return textSettings.font; }
    void SetFont(std::string resourcePath);
    bool GetBold() const { return textSettings.bold; }
    void SetBold(bool value);
    TextAnchor GetAlignment() const { return textSettings.alignment; }
    void SetAlignment(TextAnchor value);
    HorizontalOverflow GetHorizontalOverflow() const { return textSettings.wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow; }
    void SetHorizontalOverflow(HorizontalOverflow value);
    float GetLineSpacing() const { return textSettings.lineSpacing; }
    void SetLineSpacing(float value);
    /// Extra space after each character in hundredths of an em (animated by the splash's letter tween).
    float GetCharacterSpacing() const { return textSettings.characterSpacing; }
    void SetCharacterSpacing(float value);
    bool GetRichText() const { return textSettings.richText; }
    void SetRichText(bool value);

    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;

    /// The laid-out mesh (after mesh modifiers), rebuilt when something changed.
    const TextMesh& GetMesh();
    /// Marks the mesh for a rebuild (a mesh modifier whose parameters changed calls this).
    void SetVerticesDirty() { meshDirty = true; }
    /// Rebuilds the mesh now.
    void ForceMeshUpdate();

    /// Index of the link under a screen point (pixels, lower-left origin); -1 when there is none.
    int FindIntersectingLink(Vector2 screenPoint);
    /// Id and text of a link found by FindIntersectingLink.
    const TextLinkInfo* GetLinkInfo(int index);

    void Paint(UIPainter& painter, Color finalColor) override;

    /// Fields: "text", "font", "fontSize", "bold", "alignment" (e.g. "MiddleCenter"), "wrap" (bool),
    /// "lineSpacing", "characterSpacing", "richText".
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    /// Text or settings changed: the mesh and the measured sizes are out of date.
    void Changed();

    std::string textValue;
    TextSettings textSettings;
    TextMesh cachedMesh;
    bool meshDirty = true;
    Rect builtFor;
    // Layouts ask for the preferred size several times a frame; measuring means shaping the whole text.
    struct Measured {
        uint64_t version = ~uint64_t(0);
        float wrapWidth = 0;
        float value = 0;
    };
    uint64_t version = 0;
    mutable Measured preferredWidth, preferredHeight;
};

/// "UpperLeft" ... "LowerRight"; false for anything else.
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

}  // namespace Engine
