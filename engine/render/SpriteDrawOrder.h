#pragma once
/// SpriteDrawOrder: the world's sprite renderers in drawing order (sorting order, then hierarchy order), kept
/// from frame to frame. The hierarchy walk runs again only when the world's hierarchy count moves (activity,
/// parents, sibling order, components added, enabled, disabled or removed, destruction flushed); the stable
/// sort only when a sorting order changed. What the count does not see is checked at each ask: objects
/// destroyed since the last flush, renderers without a sprite.
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class World;
class SpriteRenderer;
class Transform;

class SpriteDrawOrder {
public:
    /// The renderers to draw this frame, bottom first: enabled, with a sprite, on active living objects.
    /// Valid until the world changes.
    const std::vector<SpriteRenderer*>& Get(World& world);
    /// The same list from a full walk, nothing kept (what Get must always equal).
    static std::vector<SpriteRenderer*> Walk(World& world);

private:
    static void WalkInto(World& world, std::vector<SpriteRenderer*>& out, std::vector<Transform*>& stack);
    const World* world = nullptr;
    uint64_t serial = 0, changes = 0;
    std::vector<SpriteRenderer*> walked;               // hierarchy order, sprite or not
    std::vector<std::pair<int, SpriteRenderer*>> sorted;  // with the sorting order it was sorted by
    std::vector<SpriteRenderer*> drawn;
    std::vector<Transform*> stack;
};

}  // namespace Engine
