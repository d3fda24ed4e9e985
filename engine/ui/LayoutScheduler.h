#pragma once
/// LayoutScheduler: the Layout phase's driver. It runs the layout groups and content fitters that the
/// canvases show (from a registry the components join when made, so no walk over every widget) in the order
/// and with the two passes of LayoutSystem::Rebuild, but only in a frame where something they read changed,
/// or where their last run still moved something. What they read: the rectangles of their objects and
/// ancestors, their children (order, activity, layout elements, graphics' preferred sizes) and their own
/// settings. Each run tags those objects (LayoutMarks); the setters of all of it count a change on a tagged
/// object, and a frame with no change, no new layout and no canvas added, removed or re-sorted does no
/// layout work at all. A skipped frame gives exactly the rectangles a full run would.
///
/// LayoutParts: which layout roles a component has, found by its dynamic type once and then by a table keyed
/// on the type (no dynamic_cast chains in the per-frame code).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class Component;
class GameObject;
class RectTransform;
class World;
class Graphic;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;

namespace LayoutParts {
enum : uint8_t {
    IsGraphic = 1,
    IsGroup = 2,
    IsElement = 4,
    IsFitter = 8,
    IsLineGroup = 16,  // horizontal or vertical
    IsGridGroup = 32,
};
/// The roles of a component's dynamic type (0 for null).
uint8_t Of(const Component* component);
/// First component of the object with the role, as GetComponent<T>() finds it; nullptr when there is none.
Graphic* FirstGraphic(const GameObject* go);
LayoutGroup* FirstGroup(const GameObject* go);
LayoutElement* FirstElement(const GameObject* go);
ContentSizeFitter* FirstFitter(const GameObject* go);
}  // namespace LayoutParts

class LayoutScheduler {
public:
    /// Layout groups and fitters join when constructed and leave when destroyed.
    static void Register(Component* component);
    static void Unregister(Component* component);

    /// Fits the canvases of the current world to the screen and lays out what changed.
    void RunFrame();
    /// Frames in which the layouts ran (for tests and the benchmark).
    uint64_t Runs() const { return runs; }

private:
    struct Action {
        Component* component;  // a ContentSizeFitter or a LayoutGroup
        bool fitter;
    };
    /// What a run may write: the rectangles its fitters size and its groups place.
    struct Placement {
        RectTransform* rt;
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
        bool operator==(const Placement&) const;
    };
    /// Finds the actions and tags what they read with a new epoch of the world's LayoutMarks.
    void CollectActions(const std::vector<Canvas*>& canvases, World& world);
    void RunActions();
    void TakePlacements(std::vector<Placement>& out, size_t from = 0, size_t to = SIZE_MAX) const;
    bool PlacementsStill(const std::vector<Placement>& taken) const;

    std::vector<std::vector<Action>> perCanvas;  // actions in the order the full walk would run them
    std::vector<RectTransform*> written;         // every rectangle the actions may write
    std::vector<size_t> writtenEnd;              // per canvas: the end of its rectangles in `written`
    std::vector<Placement> firstPass;
    std::vector<Placement> before, after;
    bool mustRun = true;
    uint64_t seenChanges = 0, seenRegistry = 0, seenWorld = 0;
    uint64_t runs = 0;
};

}  // namespace Engine
