#pragma once
/// Layout groups place the active children of their RectTransform: in a column (VerticalLayoutGroup), a row
/// (HorizontalLayoutGroup) or a grid of equal cells (GridLayoutGroup), inside the padding, with spacing
/// between them. They run once a frame in the Layout phase (after LateUpdate), children before parents, so
/// a content fitter's size is known before its parent places it. LayoutSystem::Rebuild runs them at once.
///
/// ContentSizeFitter sizes its own rectangle to its preferred size (the layout group's, or the Text's / Image's).
/// LayoutElement overrides a child's preferred size or takes it out of the layout.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

/// Stores a layout setting and marks its object's layout dirty when the value changed.
template <class T>
void WriteLayoutSetting(const Component& owner, T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (const GameObject* go = owner.GetGameObject()) go->NoteLayoutChange();
}

class LayoutGroup : public Component {
public:
    ~LayoutGroup() override;
    const RectOffset& GetPadding() const { return padding; }
    void SetPadding(RectOffset value) { WriteLayoutSetting(*this, padding, value); }
    TextAnchor GetChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value) { WriteLayoutSetting(*this, childAlignment, value); }

    /// Places the children now (the layout phase calls this).
    virtual void SetLayout() = 0;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;

    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    LayoutGroup();
    /// Active children that take part (no LayoutElement with ignoreLayout).
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* Self() const;
    /// Places a child with its top-left at (x, y) measured from the parent's top-left (y grows downwards).
    static void PlaceChild(RectTransform* parent, RectTransform* child, float x, float y, float width, float height);
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
};

/// Shared by the vertical and horizontal groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return spacing; }
    void SetSpacing(float value) { WriteLayoutSetting(*this, spacing, value); }
    bool GetChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool value) { WriteLayoutSetting(*this, childControlWidth, value); }
    bool GetChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool value) { WriteLayoutSetting(*this, childControlHeight, value); }
    bool GetChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { WriteLayoutSetting(*this, childForceExpandWidth, value); }
    bool GetChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { WriteLayoutSetting(*this, childForceExpandHeight, value); }

    void SetLayout() override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    /// Fields (with the base's "padding" [l, r, t, b] and "childAlignment"): "spacing", "childControlWidth",
    /// "childControlHeight", "childForceExpandWidth", "childForceExpandHeight".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : vertical(isVertical) {}

private:
    bool vertical;
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 GetCellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { WriteLayoutSetting(*this, cellSize, value); }
    Vector2 GetSpacing() const { return spacing; }
    void SetSpacing(Vector2 value) { WriteLayoutSetting(*this, spacing, value); }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint value) { WriteLayoutSetting(*this, constraint, value); }
    int GetConstraintCount() const { return constraintCount; }
    void SetConstraintCount(int value) { WriteLayoutSetting(*this, constraintCount, value < 1 ? 1 : value); }
    /// Columns the current width (or constraint) gives; rows follow from the child count.
    int ColumnCount() const;

    void SetLayout() override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    /// Fields: "cellSize", "spacing" [x, y], "constraint" ("Flexible"|"FixedColumnCount"|"FixedRowCount"),
    /// "constraintCount".
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

class LayoutElement : public Component {
public:
    bool GetIgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { WriteLayoutSetting(*this, ignoreLayout, value); }
    /// -1: not overridden.
    float GetPreferredWidth() const { return preferredWidth; }
    void SetPreferredWidth(float value) { WriteLayoutSetting(*this, preferredWidth, value); }
    float GetPreferredHeight() const { return preferredHeight; }
    void SetPreferredHeight(float value) { WriteLayoutSetting(*this, preferredHeight, value); }

    /// Fields: "ignoreLayout", "preferredWidth", "preferredHeight".
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

class ContentSizeFitter : public Component {
public:
    ContentSizeFitter();
    ~ContentSizeFitter() override;
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode GetHorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value) { WriteLayoutSetting(*this, horizontalFit, value); }
    FitMode GetVerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value) { WriteLayoutSetting(*this, verticalFit, value); }
    void Fit();

    /// Fields: "horizontalFit", "verticalFit" ("Unconstrained"|"PreferredSize").
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

namespace LayoutUtility {
/// A child's preferred size: LayoutElement override, else its layout group's, else its Graphic's
/// (text or sprite), else its current size.
float PreferredWidth(const RectTransform* rt);
float PreferredHeight(const RectTransform* rt);
}

/// Runs every layout group and fitter of the current world (children before parents).
class LayoutSystem {
public:
    static void Rebuild();
    static void Rebuild(Transform* root);
};

}  // namespace Engine
