#pragma once
/// LayoutScheduler: the Layout phase's driver. Each frame it finds the layout groups and content fitters that
/// the canvases show (from a registry the components join when made, so no walk over every widget), and runs
/// them in the order and with the two passes of LayoutSystem::Rebuild, but only when something they read or
/// write has changed since their last run left everything as it was. What they read: the rectangles of their
/// objects and ancestors, their children (order, activity, layout elements, graphics' preferred sizes) and
/// their own settings; all of it goes into a signature compared with the last frame's, so a skipped frame
/// gives exactly the rectangles a full run would.
///
/// LayoutParts: which layout roles a component has, found by its dynamic type once and then by a table keyed
/// on the type (no dynamic_cast chains in the per-frame code).
#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class GameObject;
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
    void CollectActions();
    void BuildSignature(std::vector<uint64_t>& out) const;
    void RunActions() const;

    std::vector<std::vector<Action>> perCanvas;  // actions in the order the full walk would run them
    std::vector<uint64_t> signature, lastSignature;
    bool mustRun = true;
    uint64_t runs = 0;
};

}  // namespace Engine
