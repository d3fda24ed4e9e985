#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/TypeMemo.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace Engine {

namespace {
struct Layer {
    Canvas* canvas;
    int order;
    size_t sequence;
};

bool Intersect(Rect a, Rect b, Rect& out) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

void Walk(Transform* t, bool isLayerRoot, bool clipped, Rect clip, std::vector<UIDrawItem>& out, std::vector<Canvas*>& nested) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveSelf() || go->IsDoomed()) return;
    if (!isLayerRoot) {
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->Enabled()) {
            nested.push_back(c);
            return;
        }
    }
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        const Rect r = mask->ScreenRect();
        if (clipped) Intersect(clip, r, clip);
        else clip = r;
        clipped = true;
    }
    for (const auto& c : go->Components()) {  // in place: GetComponents would make a vector per widget
        Graphic* g = ComponentAs<Graphic>(c.get());
        if (!g || !g->Enabled()) continue;
        out.push_back({g, clipped, clip, CanvasGroup::EffectiveAlpha(go)});
    }
    for (Transform* child : t->Children()) Walk(child, false, clipped, clip, out, nested);
}

enum : uint8_t { IsCanvas = 1, IsMask = 2, IsGraphic = 4 };
// What a raycast looks for on each object, by dynamic type: one table probe per component instead of one
// type test per component for each of the three.
uint8_t RayRoles(const Component* component) {
    static TypeMemo<uint8_t> table;
    return table.Get(typeid(*component), [component] {
        uint8_t bits = 0;
        if (dynamic_cast<const Canvas*>(component)) bits |= IsCanvas;
        if (dynamic_cast<const RectMask2D*>(component)) bits |= IsMask;
        if (dynamic_cast<const Graphic*>(component)) bits |= IsGraphic;
        return bits;
    });
}

// Walk's order backwards (children from the last, then the object's own graphics from the last), stopping at
// the first graphic that takes the ray. A nested canvas is a layer of its own, as in Walk; one that is not among
// the layers found beforehand stops the walk (Stop::Unknown), and the caller asks the whole list instead.
enum class Stop { No, Hit, Unknown };
Stop WalkFromTop(Transform* t, bool isLayerRoot, bool clipped, Rect clip, Vector2 p, const std::vector<Layer>& layers,
                 Graphic*& hit) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveSelf() || go->IsDoomed()) return Stop::No;
    // The object's first canvas and first mask (as GetComponent finds them) and whether it has graphics, in one
    // pass over its components.
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    bool graphics = false;
    for (const auto& c : go->Components()) {
        const uint8_t roles = RayRoles(c.get());
        if ((roles & IsCanvas) && !canvas) canvas = static_cast<Canvas*>(c.get());
        if ((roles & IsMask) && !mask) mask = static_cast<RectMask2D*>(c.get());
        if (roles & IsGraphic) graphics = true;
    }
    if (!isLayerRoot) {
        if (Canvas* c = canvas; c && c->Enabled()) {
            const bool known = std::any_of(layers.begin(), layers.end(), [c](const Layer& l) { return l.canvas == c; });
            return known ? Stop::No : Stop::Unknown;
        }
    }
    if (mask && mask->Enabled()) {
        const Rect r = mask->ScreenRect();
        if (clipped) Intersect(clip, r, clip);
        else clip = r;
        clipped = true;
    }
    const std::vector<Transform*>& children = t->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const Stop s = WalkFromTop(*it, false, clipped, clip, p, layers, hit); s != Stop::No) return s;
    if (!graphics) return Stop::No;
    const auto& components = go->Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (!(RayRoles(it->get()) & IsGraphic)) continue;
        Graphic* g = static_cast<Graphic*>(it->get());
        if (!g->Enabled()) continue;
        if (TakesRay({g, clipped, clip, 1, false}, p)) {
            hit = g;
            return Stop::Hit;
        }
    }
    return Stop::No;
}

// The object a nested canvas's layer is found from by Walk: the nearest one above it whose canvas is enabled,
// when every object from there down to the canvas is active and living (else the walk never gets to it).
GameObject* ReachedFrom(GameObject* go) {
    if (!go->ActiveSelf() || go->IsDoomed()) return nullptr;
    for (GameObject* g = go->ParentObject(); g; g = g->ParentObject()) {
        if (!g->ActiveSelf() || g->IsDoomed()) return nullptr;
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->Enabled()) return g;
    }
    return nullptr;
}

// The layers in BuildUIDrawList's order, without its walk: the nested ones come from the world's canvases. False
// for a case it leaves to the list (an object with two canvases).
bool FindLayers(const std::vector<Canvas*>& registered, std::vector<Layer>& layers) {
    const std::vector<Canvas*> top = Canvas::AllSorted();
    size_t sequence = 0;
    for (Canvas* c : top)
        if (c->GetGameObject()->ActiveInHierarchy()) layers.push_back({c, c->GetSortingOrder(), sequence++});
    struct Nested {
        Canvas* canvas;
        GameObject* from;
        std::vector<int> path;  // sibling indices from the layer it is found in
    };
    std::vector<Nested> nested;
    for (Canvas* c : registered) {
        if (std::find(top.begin(), top.end(), c) != top.end()) continue;
        GameObject* go = c->GetGameObject();
        if (go->GetComponent<Canvas>() != c) return false;
        if (!c->Enabled()) continue;
        GameObject* from = ReachedFrom(go);
        if (!from) continue;
        Nested n{c, from, {}};
        for (GameObject* g = go; g != from; g = g->ParentObject()) n.path.push_back(g->GetTransform()->GetSiblingIndex());
        std::reverse(n.path.begin(), n.path.end());
        nested.push_back(std::move(n));
    }
    // Walk's queue: each layer's nested canvases in hierarchy order, after every layer known when it is walked.
    for (size_t i = 0; i < layers.size() && !nested.empty(); ++i) {
        std::vector<Nested> found;
        GameObject* root = layers[i].canvas->GetGameObject();
        std::erase_if(nested, [&](const Nested& n) {
            if (n.from != root) return false;
            found.push_back(n);
            return true;
        });
        std::sort(found.begin(), found.end(), [](const Nested& a, const Nested& b) { return a.path < b.path; });
        for (const Nested& n : found) layers.push_back({n.canvas, n.canvas->GetSortingOrder(), sequence++});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        const bool behindA = a.canvas->IsBehindWorld(), behindB = b.canvas->IsBehindWorld();
        if (behindA != behindB) return behindA;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    return true;
}

// Masks above a nested canvas still clip it.
void ClipFromAncestors(Transform* t, bool& clipped, Rect& clip) {
    for (Transform* p = t->GetParent(); p; p = p->GetParent())
        if (auto* mask = p->GetGameObject()->GetComponent<RectMask2D>(); mask && mask->Enabled()) {
            const Rect r = mask->ScreenRect();
            if (clipped) Intersect(clip, r, clip);
            else clip = r;
            clipped = true;
        }
}
}  // namespace

bool TakesRay(const UIDrawItem& item, Vector2 p) {
    const Graphic* g = item.graphic;
    if (!g->GetRaycastTarget() || !g->IsActiveAndEnabled()) return false;
    if (item.clipped && !item.clip.Contains(p)) return false;
    if (!g->ContainsScreenPoint(p)) return false;
    return CanvasGroup::AllowsRaycast(g->GetGameObject());
}

bool FindTopRayTarget(Vector2 p, const std::vector<Canvas*>& registeredCanvases, Graphic*& hit) {
    if (!World::HasCurrent()) {
        hit = nullptr;
        return true;
    }
    std::vector<Layer> layers;
    if (!FindLayers(registeredCanvases, layers)) return false;
    Graphic* found = nullptr;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        bool clipped = false;
        Rect clip;
        Transform* root = layer->canvas->GetTransform();
        if (root->GetParent()) ClipFromAncestors(root, clipped, clip);
        const Stop s = WalkFromTop(root, true, clipped, clip, p, layers, found);
        if (s == Stop::Unknown) return false;
        if (s == Stop::Hit) break;
    }
    hit = found;
    return true;
}

std::vector<UIDrawItem> BuildUIDrawList() {
    std::vector<UIDrawItem> out;
    if (!World::HasCurrent()) return out;
    std::vector<Layer> layers;
    size_t sequence = 0;
    for (Canvas* c : Canvas::AllSorted())
        if (c->GetGameObject()->ActiveInHierarchy()) layers.push_back({c, c->GetSortingOrder(), sequence++});
    // Layers found while walking (nested canvases) join the queue; stable order keeps ties in hierarchy order.
    std::vector<std::vector<UIDrawItem>> walked;
    std::vector<Layer> done;
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer layer = layers[i];
        std::vector<UIDrawItem> items;
        std::vector<Canvas*> nested;
        bool clipped = false;
        Rect clip;
        if (layer.canvas->GetTransform()->GetParent()) ClipFromAncestors(layer.canvas->GetTransform(), clipped, clip);
        Walk(layer.canvas->GetTransform(), true, clipped, clip, items, nested);
        for (Canvas* n : nested) layers.push_back({n, n->GetSortingOrder(), sequence++});
        done.push_back(layer);
        walked.push_back(std::move(items));
    }
    std::vector<size_t> index(done.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
        const bool behindA = done[a].canvas->IsBehindWorld(), behindB = done[b].canvas->IsBehindWorld();
        if (behindA != behindB) return behindA;
        if (done[a].order != done[b].order) return done[a].order < done[b].order;
        return done[a].sequence < done[b].sequence;
    });
    for (size_t i : index) {
        const bool behind = done[i].canvas->IsBehindWorld();
        for (UIDrawItem item : walked[i]) {
            item.behindWorld = behind;
            out.push_back(item);
        }
    }
    return out;
}

}  // namespace Engine
