/*
 * Builds the list of sprite renderers to draw, bottom first. Get works in three stages, each fed
 * by the one before: the hierarchy walk, the sort by sorting order, and the filter for doomed
 * objects and missing sprites. The first two are reused between frames when nothing they depend on
 * has changed, while the filter runs on every call. Walk does the same from scratch with no stored
 * state.
 */
#include "engine/render/SpriteDrawOrder.h"

#include <algorithm>

#include "engine/core/TypeMemo.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// Depth-first over the roots; a component list is read in place (GetComponents would make a vector per
// object, every frame).
void SpriteDrawOrder::WalkInto(World& world, std::vector<SpriteRenderer*>& out, std::vector<Transform*>& stack) {
    out.clear();
    // The stack pops from the back, so roots, and children further down, are pushed in reverse to
    // come out in sibling order.
    stack.assign(world.Roots().rbegin(), world.Roots().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->GetGameObject();
        // Skipping here also skips the children, which are never pushed, so an inactive parent
        // hides its whole subtree.
        if (!go->ActiveSelf() || go->IsDoomed()) continue;
        for (const auto& c : go->Components())
            if (auto* sr = ComponentAs<SpriteRenderer>(c.get()); sr && sr->Enabled()) out.push_back(sr);
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
    }
}

std::vector<SpriteRenderer*> SpriteDrawOrder::Walk(World& world) {
    std::vector<SpriteRenderer*> out;
    std::vector<Transform*> stack;
    WalkInto(world, out, stack);
    std::erase_if(out, [](SpriteRenderer* sr) { return !sr->GetSprite(); });
    std::stable_sort(out.begin(), out.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    return out;
}

const std::vector<SpriteRenderer*>& SpriteDrawOrder::Get(World& w) {
    bool resort = false;
    if (world != &w || serial != w.Serial() || changes != w.HierarchyChanges()) {
        WalkInto(w, walked, stack);
        world = &w;
        serial = w.Serial();
        changes = w.HierarchyChanges();
        resort = true;
    } else {
        // Setting a sorting order does not refresh the walk, so the order each entry was sorted by
        // is compared with its present one.
        for (const auto& [order, sr] : sorted)
            if (order != sr->GetSortingOrder()) {
                resort = true;
                break;
            }
    }
    if (resort) {
        sorted.clear();
        // Refilling from the walked list, not from the old sorted one, puts ties back in hierarchy
        // order. Walked A(1), B(0), C(1) sorts to B, A, C.
        for (SpriteRenderer* sr : walked) sorted.emplace_back(sr->GetSortingOrder(), sr);
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    drawn.clear();
    for (const auto& [order, sr] : sorted)
        if (!sr->GetGameObject()->IsDoomed() && sr->GetSprite()) drawn.push_back(sr);
    return drawn;
}

}  // namespace Engine
