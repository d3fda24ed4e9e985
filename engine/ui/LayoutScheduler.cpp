#include "engine/ui/LayoutScheduler.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/core/RectTransform.h"
#include "engine/core/TypeMemo.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// ---- LayoutParts ---------------------------------------------------------------------------------------

namespace LayoutParts {
uint8_t Of(const Component* component) {
    if (!component) return 0;
    // Keyed on the type_info object itself: a pointer compare, where dynamic_cast walks the class tree and
    // compares type names on every miss.
    static TypeMemo<uint8_t> table;
    return table.Get(typeid(*component), [component] {
        uint8_t bits = 0;
        if (dynamic_cast<const Graphic*>(component)) bits |= IsGraphic;
        if (dynamic_cast<const LayoutGroup*>(component)) bits |= IsGroup;
        if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(component)) bits |= IsLineGroup;
        if (dynamic_cast<const GridLayoutGroup*>(component)) bits |= IsGridGroup;
        if (dynamic_cast<const LayoutElement*>(component)) bits |= IsElement;
        if (dynamic_cast<const ContentSizeFitter*>(component)) bits |= IsFitter;
        return bits;
    });
}

namespace {
template <class T>
T* First(const GameObject* go, uint8_t role) {
    if (!go) return nullptr;
    for (auto& c : go->Components())
        if (Of(c.get()) & role) return static_cast<T*>(c.get());
    return nullptr;
}
}  // namespace

Graphic* FirstGraphic(const GameObject* go) { return First<Graphic>(go, IsGraphic); }
LayoutGroup* FirstGroup(const GameObject* go) { return First<LayoutGroup>(go, IsGroup); }
LayoutElement* FirstElement(const GameObject* go) { return First<LayoutElement>(go, IsElement); }
ContentSizeFitter* FirstFitter(const GameObject* go) { return First<ContentSizeFitter>(go, IsFitter); }
}  // namespace LayoutParts

// ---- registry ------------------------------------------------------------------------------------------

namespace {
std::vector<Component*>& Registry() {
    static std::vector<Component*> registry;
    return registry;
}

// Post-order of the full walk: descendants before their ancestors, earlier siblings first.
bool WalkedBefore(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i];
    return a.size() > b.size();
}

struct SignatureWriter {
    std::vector<uint64_t>& out;
    void Push(uint64_t v) { out.push_back(v); }
    void Pointer(const void* p) { Push(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void Float(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Push(bits);
    }
    void Vec(Vector2 v) {
        Float(v.x);
        Float(v.y);
    }
    // Everything RectTransform::GetRect and the placing of a child read or write.
    void RectOf(const Transform* t) {
        const RectTransform* rt = t->AsRect();
        Pointer(rt);
        if (!rt) return;
        Vec(rt->AnchorMin());
        Vec(rt->AnchorMax());
        Vec(rt->Pivot());
        Vec(rt->AnchoredPosition());
        Vec(rt->SizeDelta());
    }
    // What LayoutUtility and LayoutChildren read on an object besides its rectangle.
    void Parts(const GameObject* go) {
        // The first of each role in one pass over the components, as the First* lookups would find them.
        const LayoutElement* e = nullptr;
        const LayoutGroup* g = nullptr;
        const Graphic* gr = nullptr;
        for (auto& c : go->Components()) {
            const uint8_t roles = LayoutParts::Of(c.get());
            if (!e && (roles & LayoutParts::IsElement)) e = static_cast<const LayoutElement*>(c.get());
            if (!g && (roles & LayoutParts::IsGroup)) g = static_cast<const LayoutGroup*>(c.get());
            if (!gr && (roles & LayoutParts::IsGraphic)) gr = static_cast<const Graphic*>(c.get());
        }
        Pointer(e);
        if (e) {
            Push(e->Enabled());
            Push(e->GetIgnoreLayout());
            Float(e->GetPreferredWidth());
            Float(e->GetPreferredHeight());
        }
        Pointer(g);
        if (g) Push(g->Enabled());  // its own inputs are written under its own action
        Pointer(gr);
        if (gr) {
            Push(gr->Enabled());
            if (gr->Enabled()) {
                Float(gr->GetPreferredWidth());
                Float(gr->GetPreferredHeight());
            }
        }
    }
    void GroupSettings(const LayoutGroup* group) {
        Pointer(&typeid(*group));
        const RectOffset& p = group->GetPadding();
        Push(uint64_t(uint32_t(p.left)) << 32 | uint32_t(p.right));
        Push(uint64_t(uint32_t(p.top)) << 32 | uint32_t(p.bottom));
        Push(uint64_t(group->GetChildAlignment()));
        const uint8_t parts = LayoutParts::Of(group);
        if (parts & LayoutParts::IsLineGroup) {
            auto* line = static_cast<const HorizontalOrVerticalLayoutGroup*>(group);
            Float(line->GetSpacing());
            Push(uint64_t(line->GetChildControlWidth()) | uint64_t(line->GetChildControlHeight()) << 1 |
                 uint64_t(line->GetChildForceExpandWidth()) << 2 | uint64_t(line->GetChildForceExpandHeight()) << 3);
        }
        if (parts & LayoutParts::IsGridGroup) {
            auto* grid = static_cast<const GridLayoutGroup*>(group);
            Vec(grid->GetCellSize());
            Vec(grid->GetSpacing());
            Push(uint64_t(grid->GetConstraint()));
            Push(uint64_t(grid->GetConstraintCount()));
        }
    }
};
}  // namespace

void LayoutScheduler::Register(Component* component) { Registry().push_back(component); }

void LayoutScheduler::Unregister(Component* component) {
    auto& registry = Registry();
    if (auto it = std::find(registry.begin(), registry.end(), component); it != registry.end()) {
        *it = registry.back();
        registry.pop_back();
    }
}

// ---- per frame -----------------------------------------------------------------------------------------

void LayoutScheduler::CollectActions() {
    const std::vector<Canvas*> canvases = Canvas::AllSorted();
    perCanvas.assign(canvases.size(), {});
    if (canvases.empty()) return;
    const World& world = World::Current();
    struct Found {
        size_t canvas;
        std::vector<int> path;  // sibling indices from the canvas down
        GameObject* go;
    };
    std::vector<Found> found;
    for (Component* component : Registry()) {
        GameObject* go = component->GetGameObject();
        if (!go || &go->GetWorld() != &world) continue;
        // The walk reaches an object only through active, living ancestors from a canvas down.
        std::vector<int> path;
        size_t canvasIndex = canvases.size();
        for (GameObject* g = go; g; g = g->ParentObject()) {
            if (!g->ActiveSelf() || g->IsDoomed()) break;
            const auto c = std::find_if(canvases.begin(), canvases.end(), [g](Canvas* cv) { return cv->GetGameObject() == g; });
            if (c != canvases.end()) {
                canvasIndex = size_t(c - canvases.begin());
                break;
            }
            path.push_back(g->GetTransform()->GetSiblingIndex());
        }
        if (canvasIndex == canvases.size()) continue;
        std::reverse(path.begin(), path.end());
        found.push_back({canvasIndex, std::move(path), go});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.canvas != b.canvas) return a.canvas < b.canvas;
        return WalkedBefore(a.path, b.path);
    });
    GameObject* last = nullptr;
    for (const Found& f : found) {
        if (f.go == last) continue;  // an object with a fitter and a group is registered twice
        last = f.go;
        std::vector<Action>& actions = perCanvas[f.canvas];
        if (ContentSizeFitter* fitter = LayoutParts::FirstFitter(f.go); fitter && fitter->Enabled())
            actions.push_back({fitter, true});
        for (auto& c : f.go->Components())
            if ((LayoutParts::Of(c.get()) & LayoutParts::IsGroup) && c->Enabled()) actions.push_back({c.get(), false});
    }
}

void LayoutScheduler::BuildSignature(std::vector<uint64_t>& out) const {
    out.clear();
    SignatureWriter w{out};
    for (const std::vector<Action>& actions : perCanvas) {
        w.Push(~uint64_t(0));  // canvas boundary
        for (const Action& a : actions) {
            w.Pointer(a.component);
            GameObject* go = a.component->GetGameObject();
            for (const Transform* t = go->GetTransform(); t; t = t->GetParent()) w.RectOf(t);
            if (a.fitter) {
                auto* fitter = static_cast<const ContentSizeFitter*>(a.component);
                w.Push(uint64_t(fitter->GetHorizontalFit()) << 1 | uint64_t(fitter->GetVerticalFit()));
                w.Parts(go);
                continue;
            }
            w.GroupSettings(static_cast<const LayoutGroup*>(a.component));
            for (const Transform* child : go->GetTransform()->Children()) {
                const GameObject* cg = child->GetGameObject();
                w.Pointer(child);
                w.Push(uint64_t(cg->ActiveSelf()) | uint64_t(cg->IsDoomed()) << 1);
                w.RectOf(child);
                w.Parts(cg);
            }
        }
    }
}

void LayoutScheduler::RunActions() const {
    // As LayoutSystem::Rebuild: each canvas twice over before the next canvas.
    for (const std::vector<Action>& actions : perCanvas)
        for (int pass = 0; pass < 2; ++pass)
            for (const Action& a : actions) {
                if (a.fitter) static_cast<ContentSizeFitter*>(a.component)->Fit();
                else static_cast<LayoutGroup*>(a.component)->SetLayout();
            }
}

void LayoutScheduler::RunFrame() {
    if (!World::HasCurrent()) return;
    for (Canvas* canvas : Canvas::AllSorted()) canvas->FitToScreen();
    CollectActions();
    BuildSignature(signature);
    // The last run changed nothing and nothing it reads has changed since: running again would not either.
    if (!mustRun && signature == lastSignature) return;
    RunActions();
    ++runs;
    BuildSignature(lastSignature);
    mustRun = lastSignature != signature;
}

}  // namespace Engine
