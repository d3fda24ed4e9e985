/*
 * Arranges children in rows, columns or grids, sizes rectangles to their content, and walks the
 * canvases to apply both. Rebuild fits each canvas to the screen and descends its tree, handling
 * an object's children first, then its fitter, then its groups. Wanted sizes come from
 * LayoutUtility, which may recurse through nested groups. Groups work out positions from the
 * parent's top-left corner with y down, and PlaceChild turns these into anchors and offsets.
 * Groups and fitters stay registered with LayoutScheduler from construction to destruction.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/JsonRead.h"
#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutScheduler.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// The anchor's integer value is read as a cell in rows of three: the remainder is the column, the
// quotient the row. Value 5 gives 1 (right) here and 0.5 (middle) in AlignY.
float AlignX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
float AlignY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }  // 0 top, 0.5 middle, 1 bottom

/// Padding and spacing in design pixels: far past any screen, yet small enough that sums of them stay exact.
constexpr int maxPadding = 100000;
constexpr float maxExtent = 1e6f;

/// [left, right, top, bottom], one number for all four, or { "left": .. }; the whole padding stays as it was
/// when any part of it is unusable.
void ReadPadding(const JsonFields& fields, RectOffset& p) {
    const Json* j = fields.Find("padding");
    if (!j) return;
    RectOffset read;
    if (j->is_array() && j->size() == 4) {
        // The pointers stand in the order of the array form, so element i is written to the
        // matching side.
        int* sides[] = {&read.left, &read.right, &read.top, &read.bottom};
        for (size_t i = 0; i < 4; ++i) {
            const auto side = JsonRead::Int((*j)[i], -maxPadding, maxPadding);
            if (!side) {
                const JsonFields array(*j, fields.File(), fields.PathOf("padding"));
                array.LeftOut(std::to_string(i), "needs a whole number in -100000 .. 100000, not " +
                                                     JsonRead::Describe((*j)[i]));
                return;
            }
            *sides[i] = *side;
        }
    } else if (j->is_number()) {
        int all = 0;
        if (!fields.Int("padding", all, -maxPadding, maxPadding)) return;
        read.left = read.right = read.top = read.bottom = all;
    } else if (j->is_object()) {
        const JsonFields sides(*j, fields.File(), fields.PathOf("padding"));
        // Int returns false both for an absent side and for an unusable one. Has tells them apart:
        // an absent side keeps the value of the fresh RectOffset, an unusable one gives up the
        // whole padding.
        if (!sides.Int("left", read.left, -maxPadding, maxPadding) && sides.Has("left")) return;
        if (!sides.Int("right", read.right, -maxPadding, maxPadding) && sides.Has("right")) return;
        if (!sides.Int("top", read.top, -maxPadding, maxPadding) && sides.Has("top")) return;
        if (!sides.Int("bottom", read.bottom, -maxPadding, maxPadding) && sides.Has("bottom")) return;
    } else {
        fields.LeftOut("padding", "needs [left, right, top, bottom], a number or an object, not " +
                                      JsonRead::Describe(*j));
        return;
    }
    // The one place where p is written, reached after the chosen form has been read in full.
    p = read;
}
}  // namespace

// ---- LayoutUtility -------------------------------------------------------------------------------------

namespace LayoutUtility {
// The first source with an answer wins: an enabled layout element with a width of 0 or more, an
// enabled group, an enabled graphic with a width of 0 or more, and last the current rectangle. An
// element left at a negative width passes the question on. A group's answer is taken as it is, so
// a graphic beside an enabled group is not asked.
float PreferredWidth(const RectTransform* rt) {
    const GameObject* go = rt->GetGameObject();
    if (auto* e = LayoutParts::FirstElement(go); e && e->Enabled() && e->GetPreferredWidth() >= 0) return e->GetPreferredWidth();
    if (auto* g = LayoutParts::FirstGroup(go); g && g->Enabled()) return g->PreferredWidth();
    if (auto* gr = LayoutParts::FirstGraphic(go); gr && gr->Enabled() && gr->GetPreferredWidth() >= 0) return gr->GetPreferredWidth();
    return rt->GetRect().width;
}
float PreferredHeight(const RectTransform* rt) {
    const GameObject* go = rt->GetGameObject();
    if (auto* e = LayoutParts::FirstElement(go); e && e->Enabled() && e->GetPreferredHeight() >= 0) return e->GetPreferredHeight();
    if (auto* g = LayoutParts::FirstGroup(go); g && g->Enabled()) return g->PreferredHeight();
    if (auto* gr = LayoutParts::FirstGraphic(go); gr && gr->Enabled() && gr->GetPreferredHeight() >= 0) return gr->GetPreferredHeight();
    // Falling back to the current height means that fitting an object with no preference leaves
    // its height as it is.
    return rt->GetRect().height;
}
}  // namespace LayoutUtility

// ---- LayoutGroup ---------------------------------------------------------------------------------------

LayoutGroup::LayoutGroup() { LayoutScheduler::Register(this); }
// The constructor gave the scheduler this pointer, so it has to be taken back before the object
// goes away.
LayoutGroup::~LayoutGroup() { LayoutScheduler::Unregister(this); }

RectTransform* LayoutGroup::Self() const { return GetTransform()->AsRect(); }

// Collects the children that take part in layout, in hierarchy order, which is also the order they
// are placed in. Inactive or doomed objects, those without a RectTransform and those whose enabled
// element ignores layout take up no space and no spacing.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : GetTransform()->Children()) {
        GameObject* go = child->GetGameObject();
        if (!go->ActiveSelf() || go->IsDoomed()) continue;
        RectTransform* rt = child->AsRect();
        if (!rt) continue;
        if (auto* e = LayoutParts::FirstElement(go); e && e->Enabled() && e->GetIgnoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

// Places a child by its top-left corner, x to the right and y down from the parent's top-left.
// Both anchors go to that corner, so the size delta is the plain size, and the offset is moved to
// the child's pivot with y negated. For x 10, y 20, size 100 x 40 and a centred pivot the anchored
// position is (60, -40).
void LayoutGroup::PlaceChild(RectTransform* parent, RectTransform* child, float x, float y, float width, float height) {
    (void)parent;
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta({width, height});
    const Vector2 pivot = child->Pivot();
    child->SetAnchoredPosition({x + width * pivot.x, -y - height * (1 - pivot.y)});
}

void LayoutGroup::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    const JsonFields read(fields, context.Source(), context.FieldsPath());
    ReadPadding(read, padding);
    if (std::string anchor; read.String("childAlignment", anchor))
        if (!ParseTextAnchor(anchor, childAlignment)) context.Warn("childAlignment unknown");
}

// ---- Horizontal / Vertical -----------------------------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::PreferredWidth() const {
    auto children = LayoutChildren();
    float total = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const float w = childControlWidth ? LayoutUtility::PreferredWidth(children[i]) : children[i]->GetRect().width;
        // Across the stacking direction the widest child counts; along it widths add up with
        // spacing between neighbours. Widths 50 and 80 with spacing 10 give 80 in a vertical group
        // and 140 in a horizontal one, before padding.
        total = vertical ? std::max(total, w) : total + w + (i > 0 ? spacing : 0);
    }
    return total + float(padding.Horizontal());
}

float HorizontalOrVerticalLayoutGroup::PreferredHeight() const {
    auto children = LayoutChildren();
    float total = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const float h = childControlHeight ? LayoutUtility::PreferredHeight(children[i]) : children[i]->GetRect().height;
        // The axes are swapped against PreferredWidth: here the vertical group adds and the
        // horizontal one takes the tallest child.
        total = vertical ? total + h + (i > 0 ? spacing : 0) : std::max(total, h);
    }
    return total + float(padding.Vertical());
}

// Lays the children out along a main axis (vertical or horizontal) and aligns them on the cross
// axis. Sizes are gathered first, leftover space is shared out next, and the children are placed
// last.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (!self) return;
    auto children = LayoutChildren();
    // Besides saving work, this keeps the unsigned n - 1 below from wrapping around.
    if (children.empty()) return;
    const ::Engine::Rect r = self->GetRect();
    const float innerW = r.width - float(padding.Horizontal());
    const float innerH = r.height - float(padding.Vertical());
    const size_t n = children.size();
    std::vector<float> w(n), h(n);
    // Each size is read before the first PlaceChild call, since placing overwrites the rectangles
    // that uncontrolled children are measured by.
    for (size_t i = 0; i < n; ++i) {
        w[i] = childControlWidth ? LayoutUtility::PreferredWidth(children[i]) : children[i]->GetRect().width;
        h[i] = childControlHeight ? LayoutUtility::PreferredHeight(children[i]) : children[i]->GetRect().height;
    }
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;
    // These are references into w and h, so the rest of the method can be written once for both
    // directions.
    std::vector<float>& main = vertical ? h : w;
    std::vector<float>& cross = vertical ? w : h;
    const float innerMain = vertical ? innerH : innerW;
    const float innerCross = vertical ? innerW : innerH;

    float used = spacing * float(n - 1);
    for (float m : main) used += m;
    // A slot is the room reserved for a child, main its actual size; the two differ once free
    // space is shared out.
    std::vector<float> slot(main);
    float extra = innerMain - used;
    if (expandMain && extra > 0) {
        // Free space is split evenly, not by size. With 300 inside, children of 50 and 100 and
        // spacing 10, 160 is used and 140 left, so the slots become 120 and 170. Children whose
        // size is controlled grow to fill their slot; others keep their size and are aligned
        // within it.
        for (float& s : slot) s += extra / float(n);
        if (controlMain) main = slot;
        // The slots now hold the free space, so it must not shift the starting position as well.
        extra = 0;
    }
    const float alignMain = vertical ? AlignY(childAlignment) : AlignX(childAlignment);
    const float alignCross = vertical ? AlignX(childAlignment) : AlignY(childAlignment);
    // When the children overflow, extra is negative; the clamp makes them start at the padding
    // edge whatever the alignment.
    float pos = std::max(0.0f, extra) * alignMain;
    for (size_t i = 0; i < n; ++i) {
        float crossSize = cross[i];
        // Expanding across resizes only children whose cross size the group controls; others keep
        // theirs and are just aligned.
        if (expandCross && controlCross) crossSize = innerCross;
        const float crossPos = (innerCross - crossSize) * alignCross;
        const float within = (slot[i] - main[i]) * alignMain;  // a child smaller than its slot sits by alignment
        const float mainPos = pos + within;
        if (vertical)
            PlaceChild(self, children[i], float(padding.left) + crossPos, float(padding.top) + mainPos, crossSize, main[i]);
        else
            PlaceChild(self, children[i], float(padding.left) + mainPos, float(padding.top) + crossPos, main[i], crossSize);
        // Advances by the slot rather than the child's size, so a small child does not pull its
        // followers closer.
        pos += slot[i] + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Deserialize(const Json& fields, TemplateContext& context) {
    LayoutGroup::Deserialize(fields, context);
    const JsonFields read(fields, context.Source(), context.FieldsPath());
    // Negative spacing is accepted and makes neighbours overlap.
    read.Float("spacing", spacing, -maxExtent, maxExtent);
    read.Bool("childControlWidth", childControlWidth);
    read.Bool("childControlHeight", childControlHeight);
    read.Bool("childForceExpandWidth", childForceExpandWidth);
    read.Bool("childForceExpandHeight", childForceExpandHeight);
}

// ---- Grid ----------------------------------------------------------------------------------------------

int GridLayoutGroup::ColumnCount() const {
    const int n = int(LayoutChildren().size());
    if (constraint == Constraint::FixedColumnCount) return constraintCount;
    // Division rounded up: 7 children in 3 rows need 3 columns.
    if (constraint == Constraint::FixedRowCount) return std::max(1, (n + constraintCount - 1) / constraintCount);
    const RectTransform* self = Self();
    const float width = self ? self->GetRect().width - float(padding.Horizontal()) : cellSize.x;
    // One spacing is added to the width because the last column needs no gap after it: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps a rounding
    // error from losing a column that fits exactly, and at least one column is reported however
    // narrow the group is.
    return std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

float GridLayoutGroup::PreferredWidth() const {
    const int n = int(LayoutChildren().size());
    // Columns beyond the number of children are not counted; an empty grid still asks for one
    // cell.
    const int cols = std::max(1, std::min(ColumnCount(), std::max(1, n)));
    return float(padding.Horizontal()) + float(cols) * cellSize.x + float(cols - 1) * spacing.x;
}

float GridLayoutGroup::PreferredHeight() const {
    const int n = int(LayoutChildren().size());
    const int cols = ColumnCount();
    // Rounded up so that a partly filled last row counts: 7 children in 3 columns take 3 rows.
    const int rows = std::max(1, (n + cols - 1) / cols);
    return float(padding.Vertical()) + float(rows) * cellSize.y + float(rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (!self) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    const int n = int(children.size());
    const int cols = std::max(1, ColumnCount());
    // A single row with fewer children than columns is aligned by the width it really fills, so
    // two cells in a five column grid can still be centred.
    const int usedCols = std::min(cols, n);
    const int rows = (n + cols - 1) / cols;
    const ::Engine::Rect r = self->GetRect();
    const float blockW = float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x;
    const float blockH = float(rows) * cellSize.y + float(rows - 1) * spacing.y;
    // The space left around the block is shared by alignment: none of it goes before the block at
    // 0, half at 0.5, the whole of it at 1.
    const float startX = float(padding.left) + (r.width - float(padding.Horizontal()) - blockW) * AlignX(childAlignment);
    const float startY = float(padding.top) + (r.height - float(padding.Vertical()) - blockH) * AlignY(childAlignment);
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row: with 3 columns, child 4 lands in column 1 of row 1, counting from
        // 0.
        const int col = i % cols, row = i / cols;
        PlaceChild(self, children[size_t(i)], startX + float(col) * (cellSize.x + spacing.x),
                   startY + float(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

void GridLayoutGroup::Deserialize(const Json& fields, TemplateContext& context) {
    LayoutGroup::Deserialize(fields, context);
    const JsonFields read(fields, context.Source(), context.FieldsPath());
    read.Vector2("cellSize", cellSize);
    read.Vector2("spacing", spacing);
    if (std::string c; read.String("constraint", c)) {
        if (c == "Flexible") constraint = Constraint::Flexible;
        else if (c == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
        else if (c == "FixedRowCount") constraint = Constraint::FixedRowCount;
        else context.Warn("grid constraint \"" + c + "\" unknown");
    }
    // The lower limit of 1 matters because ColumnCount divides by this number when the rows are
    // fixed.
    if (int count = 0; read.Int("constraintCount", count, 1, 100000)) SetConstraintCount(count);
}

// ---- LayoutElement / ContentSizeFitter -----------------------------------------------------------------

void LayoutElement::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    const JsonFields read(fields, context.Source(), context.FieldsPath());
    read.Bool("ignoreLayout", ignoreLayout);
    // The range reaches below zero because LayoutUtility takes a negative size as no preference.
    read.Float("preferredWidth", preferredWidth, -maxExtent, maxExtent);
    read.Float("preferredHeight", preferredHeight, -maxExtent, maxExtent);
}

ContentSizeFitter::ContentSizeFitter() { LayoutScheduler::Register(this); }
ContentSizeFitter::~ContentSizeFitter() { LayoutScheduler::Unregister(this); }

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetTransform()->AsRect();
    if (!rt) return;
    // Axis 0 is the width and 1 the height. The width is set first so that a preferred height that
    // depends on it, as in nested layouts, is measured against the new width.
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, LayoutUtility::PreferredWidth(rt));
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, LayoutUtility::PreferredHeight(rt));
}

void ContentSizeFitter::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    const JsonFields read(fields, context.Source(), context.FieldsPath());
    auto mode = [&](const char* key, FitMode& out) {
        // A string other than "PreferredSize" means Unconstrained, without a warning; an absent
        // key leaves the mode alone.
        if (std::string name; read.String(key, name))
            out = name == "PreferredSize" ? FitMode::PreferredSize : FitMode::Unconstrained;
    };
    mode("horizontalFit", horizontalFit);
    mode("verticalFit", verticalFit);
}

// ---- LayoutSystem --------------------------------------------------------------------------------------

namespace {
// Works from the leaves up, so a parent's group reads child sizes that have already been fitted.
// On the object itself the fitter runs before the groups, which then divide the fitted rectangle.
// An inactive or doomed object is skipped with its whole subtree.
void LayoutSubtree(Transform* t) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveSelf() || go->IsDoomed()) return;
    for (Transform* child : t->Children()) LayoutSubtree(child);
    if (auto* fitter = LayoutParts::FirstFitter(go); fitter && fitter->Enabled()) fitter->Fit();
    // The IsGroup bit is what makes the static_cast valid, so it has to be tested before the cast.
    // Unlike the fitter, of which the first is used, each enabled group on the object runs.
    for (auto& c : go->Components())
        if ((LayoutParts::Of(c.get()) & LayoutParts::IsGroup) && c->Enabled()) static_cast<LayoutGroup*>(c.get())->SetLayout();
}
}  // namespace

void LayoutSystem::Rebuild(Transform* root) {
    if (!root) return;
    // Twice: a parent that sizes its children (control width) can change what the children's own layouts need.
    LayoutSubtree(root);
    LayoutSubtree(root);
}

void LayoutSystem::Rebuild() {
    if (!World::HasCurrent()) return;
    for (Canvas* canvas : Canvas::AllSorted()) {
        // The canvas takes its size first, because the layouts below it measure themselves against
        // their parents' rectangles.
        canvas->FitToScreen();
        Rebuild(canvas->GetTransform());
    }
}

}  // namespace Engine
