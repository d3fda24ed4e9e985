#pragma once
/// UIRuntime: the per-world state of the UI: the queue of pointer samples, the pointer dispatcher, the
/// immediate-mode overlay of the current frame, and the frame systems that drive them (pointer dispatch in
/// the Input phase, canvas fitting and layout in the Layout phase). Made on first use; it lives as long as
/// its world.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutScheduler.h"

namespace Engine {

class World;
class GameObject;
class Canvas;

/// One command of the immediate-mode overlay (GUI space: screen pixels, top-left origin, y down).
struct OverlayCommand {
    enum class Kind { Box, Label, Button };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    int fontSize = 16;
    Color color;
    Color background;
    bool hovered = false;
};

class UIRuntime {
public:
    static UIRuntime& For(World& world);
    /// The world's runtime if one was made; nullptr otherwise.
    static UIRuntime* Find(const World& world);

    void QueuePointer(const PointerInput& input) { queued.push_back(input); }
    /// Handles every queued sample now (the Input phase does this each frame).
    void DispatchQueued();
    /// Sees each frame's batch of samples just before it is handled, and may change it (also an empty one, every
    /// frame the Input phase runs): a replay recorder writes the batch down, a replay puts the recorded one in
    /// its place. One slot; an empty function clears it.
    using BatchHook = std::function<void(std::vector<PointerInput>& batch)>;
    void SetBatchHook(BatchHook hook) { batchHook = std::move(hook); }

    /// Top-most raycast target under a screen point (nullptr when the pointer is over no widget).
    GameObject* Raycast(Vector2 screenPoint) const;
    /// Every raycast target under the point, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
    /// True when the given pointer (or any, with -1) is over a UI widget.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// Last known position of a pointer, and whether it is down.
    Vector2 PointerPosition(int pointerId = 0) const;
    bool IsPointerDown(int pointerId = 0) const;

    /// Pixels a press must move before it becomes a drag.
    float DragThreshold() const;

    // ---- immediate-mode overlay ------------------------------------------------------------------------
    std::vector<OverlayCommand>& OverlayCommands() { return overlay; }
    /// Releases of this frame (GUI space) with where their press started, for overlay buttons.
    struct Release {
        Vector2 press, release;
    };
    const std::vector<Release>& FrameReleases() const { return releases; }

    /// Enabled canvases of the world, in the order they were enabled (Canvas keeps this up to date, so that
    /// layout and drawing never scan every component for them).
    void AddCanvas(class Canvas* canvas);
    void RemoveCanvas(class Canvas* canvas);
    std::vector<class Canvas*> Canvases() const;
    /// Canvas::AllSorted's list, kept until the world's hierarchy count or the canvases' own count moves (a
    /// canvas enabled, disabled, moved, re-sorted, or a component added or gone); one destroyed in this frame
    /// is left out at once.
    /// The reference holds until the next call.
    const std::vector<class Canvas*>& SortedCanvases(const World& world);
    /// A canvas's sorting order changed (or was read from a template).
    void NoteCanvasOrderChange() { ++canvasChanges; }

    /// The Layout phase's driver (it lays out only what changed).
    LayoutScheduler& Layout() { return layout; }

    ~UIRuntime();

private:
    UIRuntime() = default;
    void Handle(const PointerInput& input);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* target);

    std::vector<PointerInput> queued;
    BatchHook batchHook;
    std::vector<Ref<Canvas>> canvases;
    uint64_t canvasChanges = 0;
    struct SortedMemo {
        uint64_t hierarchy = 0, canvasChanges = 0;  // 0: never, as the world's count starts above it
        std::vector<Canvas*> list;
    } sorted;
    struct PointerState {
        PointerEventData data;
        bool down = false;
    };
    std::map<int, PointerState> pointers;
    std::vector<OverlayCommand> overlay;
    std::vector<Release> releases;
    int inputSystem = 0;
    int layoutSystem = 0;
    LayoutScheduler layout;
};

}  // namespace Engine
