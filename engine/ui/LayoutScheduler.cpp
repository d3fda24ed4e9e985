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
#include "engine/ui/UIRuntime.h"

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

// Joins and leaves move it on: a layout made or gone changes what runs whatever the tags say.
uint64_t& RegistryStamp() {
    static uint64_t stamp = 0;
    return stamp;
}

bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void LayoutScheduler::Register(Component* component) {
    Registry().push_back(component);
    ++RegistryStamp();
}

void LayoutScheduler::Unregister(Component* component) {
    auto& registry = Registry();
    if (auto it = std::find(registry.begin(), registry.end(), component); it != registry.end()) {
        *it = registry.back();
        registry.pop_back();
    }
    ++RegistryStamp();
}

bool LayoutScheduler::Placement::operator==(const Placement& o) const {
    return rt == o.rt && SameBits(anchorMin, o.anchorMin) && SameBits(anchorMax, o.anchorMax) &&
           SameBits(anchoredPosition, o.anchoredPosition) && SameBits(sizeDelta, o.sizeDelta);
}

// ---- per frame -----------------------------------------------------------------------------------------

void LayoutScheduler::CollectActions(const std::vector<Canvas*>& canvases, World& world) {
    perCanvas.assign(canvases.size(), {});
    written.clear();
    writtenEnd.assign(canvases.size(), 0);
    LayoutMarks& marks = world.GetLayoutMarks();
    const uint32_t epoch = ++marks.epoch;
    struct Found {
        size_t canvas;
        std::vector<int> path;  // sibling indices from the canvas down
        GameObject* go;
    };
    std::vector<Found> found;
    for (Component* component : Registry()) {
        GameObject* go = component->GetGameObject();
        if (!go || &go->GetWorld() != &world) continue;
        // Watched whether it runs now or not: an ancestor shown, moved or re-parented can bring it in, and a
        // group reads its children whatever they are.
        for (GameObject* g = go; g; g = g->ParentObject()) g->WatchLayout(epoch);
        if (LayoutParts::Of(component) & LayoutParts::IsGroup) {
            go->WatchLayoutChildren(epoch);
            for (Transform* child : go->GetTransform()->Children()) child->GetGameObject()->WatchLayout(epoch);
        }
        if (canvases.empty()) continue;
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
        if (ContentSizeFitter* fitter = LayoutParts::FirstFitter(f.go); fitter && fitter->Enabled()) {
            actions.push_back({fitter, true});
            if (RectTransform* rt = f.go->GetTransform()->AsRect()) written.push_back(rt);
        }
        bool grouped = false;
        for (auto& c : f.go->Components())
            if ((LayoutParts::Of(c.get()) & LayoutParts::IsGroup) && c->Enabled()) {
                actions.push_back({c.get(), false});
                grouped = true;
            }
        if (grouped)
            for (Transform* child : f.go->GetTransform()->Children())
                if (RectTransform* rt = child->AsRect()) written.push_back(rt);
        writtenEnd[f.canvas] = written.size();
    }
    // Found in canvas order, so each canvas's rectangles follow the previous one's.
    for (size_t c = 1; c < writtenEnd.size(); ++c) writtenEnd[c] = std::max(writtenEnd[c], writtenEnd[c - 1]);
}

void LayoutScheduler::TakePlacements(std::vector<Placement>& out, size_t from, size_t to) const {
    out.clear();
    to = std::min(to, written.size());
    for (size_t i = from; i < to; ++i) {
        RectTransform* rt = written[i];
        out.push_back({rt, rt->AnchorMin(), rt->AnchorMax(), rt->AnchoredPosition(), rt->SizeDelta()});
    }
}

bool LayoutScheduler::PlacementsStill(const std::vector<Placement>& taken) const {
    for (const Placement& p : taken)
        if (!(p == Placement{p.rt, p.rt->AnchorMin(), p.rt->AnchorMax(), p.rt->AnchoredPosition(), p.rt->SizeDelta()}))
            return false;
    return true;
}

void LayoutScheduler::RunActions() {
    // As LayoutSystem::Rebuild: each canvas twice over before the next canvas. A first pass that moved none of
    // the canvas's rectangles read what the second would read (they write nothing else), so the second would
    // only repeat it and is left out.
    for (size_t c = 0; c < perCanvas.size(); ++c) {
        TakePlacements(firstPass, c == 0 ? 0 : writtenEnd[c - 1], writtenEnd[c]);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1 && PlacementsStill(firstPass)) break;
            for (const Action& a : perCanvas[c]) {
                if (a.fitter) static_cast<ContentSizeFitter*>(a.component)->Fit();
                else static_cast<LayoutGroup*>(a.component)->SetLayout();
            }
        }
    }
}

void LayoutScheduler::RunFrame() {
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    // Kept in the runtime until the canvas set changes; nothing here makes, enables or re-sorts a canvas.
    static const std::vector<Canvas*> none;
    UIRuntime* runtime = UIRuntime::Find(world);
    const std::vector<Canvas*>& canvases = runtime ? runtime->SortedCanvases(world) : none;
    for (Canvas* canvas : canvases) canvas->FitToScreen();
    const LayoutMarks& marks = world.GetLayoutMarks();
    const bool changed = marks.changes != seenChanges || RegistryStamp() != seenRegistry || world.Serial() != seenWorld;
    // Nothing the layouts read has changed since a run that moved nothing: running again would not either.
    if (!mustRun && !changed) return;
    CollectActions(canvases, world);
    TakePlacements(before);
    RunActions();
    ++runs;
    // What a run writes it also reads; if it moved anything, the full walk would run on it next frame.
    TakePlacements(after);
    mustRun = before != after;
    seenChanges = marks.changes;
    seenRegistry = RegistryStamp();
    seenWorld = world.Serial();
}

}  // namespace Engine
