/*
 * Turns queued pointer samples into enter, exit, press, drag, click and scroll calls on UI
 * objects, and keeps the list of canvases they are looked up in. Each world has one runtime, made
 * on first use, with one system in the Input phase that dispatches the queue and one in the Layout
 * phase that runs the layouts. Every sample goes through Handle, which raycasts once and then acts
 * on the state kept for that pointer id, so a Down has to come before the Up or drag that refers
 * to it.
 */
#include "engine/ui/UIRuntime.h"

#include <algorithm>

#include "engine/core/TypeMemo.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIDrawList.h"

namespace Engine {

namespace {
// The runtime is owned by the world's own systems (their closures hold it), so it goes with the world;
// this table only finds it again.
std::map<uint64_t, std::weak_ptr<UIRuntime>>& Table() {
    static std::map<uint64_t, std::weak_ptr<UIRuntime>> table;
    return table;
}

// Handlers are found by a memo of each component type's interfaces (ComponentAs), not dynamic_cast: a pointer
// walks every component of every object up its chain for each sample, and most of them are not handlers.
template <class Handler>
GameObject* HandlerObject(GameObject* go) {
    // The search starts at the object itself and the nearest handler wins: a hit on a button's
    // label climbs to the button.
    for (; go; go = go->ParentObject())
        for (auto& c : go->Components())
            if (ComponentAs<Handler>(c.get()) && c->IsActiveAndEnabled()) return go;
    return nullptr;
}

// Calls the handler on every enabled component of that one object; returns whether any took it.
template <class Handler, class Call>
bool Execute(GameObject* go, Call&& call) {
    if (!go || go->IsDoomed()) return false;
    // Collected as Refs first, because a call may destroy or disable components; each one is
    // checked again just before its turn.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components())
        if (ComponentAs<Handler>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*ComponentAs<Handler>(c));
    return !targets.empty();
}

// Only the nearest object with the handler is called, nothing further up. That object is returned
// so that a press can remember who took it.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* go, Call&& call) {
    GameObject* target = HandlerObject<Handler>(go);
    if (target) Execute<Handler>(target, call);
    return target;
}

// Flips y from a lower-left to an upper-left origin: at a height of 1080, y = 100 becomes 980.
Vector2 ToGui(Vector2 screen) { return {screen.x, float(Screen::Height()) - screen.y}; }
}  // namespace

// Drops the entries of worlds that are gone, then returns the live runtime or makes one and adds
// its two systems to the world.
UIRuntime& UIRuntime::For(World& world) {
    auto& table = Table();
    for (auto it = table.begin(); it != table.end();)
        it = it->second.expired() ? table.erase(it) : std::next(it);
    if (auto it = table.find(world.Serial()); it != table.end())
        if (auto live = it->second.lock()) return *live;
    auto runtime = std::shared_ptr<UIRuntime>(new UIRuntime());
    UIRuntime* raw = runtime.get();
    // The overlay and the releases last one frame. They are cleared before the dispatch because
    // Handle adds this frame's releases during it.
    raw->inputSystem = world.AddSystem(FramePhase::Input, [runtime] {
        runtime->overlay.clear();
        runtime->releases.clear();
        runtime->DispatchQueued();
    });
    raw->layoutSystem = world.AddSystem(FramePhase::Layout, [runtime] { runtime->layout.RunFrame(); });
    table[world.Serial()] = runtime;
    return *raw;
}

// Unlike For, this creates nothing: null when the world has no runtime.
UIRuntime* UIRuntime::Find(const World& world) {
    auto& table = Table();
    auto it = table.find(world.Serial());
    if (it == table.end()) return nullptr;
    return it->second.lock().get();
}

UIRuntime::~UIRuntime() = default;

void UIRuntime::AddCanvas(Canvas* canvas) {
    // Counted even when the canvas is already listed, so a repeated call still makes
    // SortedCanvases rebuild.
    ++canvasChanges;
    for (auto& c : canvases)
        if (c.Get() == canvas) return;
    canvases.emplace_back(canvas);
}

void UIRuntime::RemoveCanvas(Canvas* canvas) {
    ++canvasChanges;
    std::erase_if(canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

// The reference is to the cached list, which a later call may replace; copy it to keep it across
// calls.
const std::vector<Canvas*>& UIRuntime::SortedCanvases(const World& world) {
    // What the list reads: which canvases are enabled and active (activity and enabled moves), which have a
    // canvas above them (parents, components added or removed), their orders (canvasChanges). Destroy moves
    // none of these until the frame's end, so the doomed are checked here.
    const uint64_t hierarchy = world.HierarchyChanges();
    bool fresh = sorted.hierarchy == hierarchy && sorted.canvasChanges == canvasChanges;
    if (fresh)
        for (const Canvas* c : sorted.list)
            if (c->IsDoomed()) fresh = false;
    if (!fresh) {
        sorted.list = Canvas::AllSortedFresh();
        sorted.hierarchy = hierarchy;
        sorted.canvasChanges = canvasChanges;
    }
    return sorted.list;
}

std::vector<Canvas*> UIRuntime::Canvases() const {
    std::vector<Canvas*> out;
    for (auto& c : canvases)
        if (Canvas* canvas = c.Get(); canvas && !canvas->IsDoomed() && canvas->IsActiveAndEnabled()) out.push_back(canvas);
    return out;
}

float UIRuntime::DragThreshold() const {
    if (EventSystem* es = EventSystem::Current()) return float(es->GetPixelDragThreshold());
    return 10;
}

std::vector<GameObject*> UIRuntime::RaycastAll(Vector2 p) const {
    std::vector<GameObject*> out;
    auto items = BuildUIDrawList();
    // The list is bottom first, so going backwards puts the top-most object at the front, where
    // Raycast takes it from.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (TakesRay(*it, p)) out.push_back(it->graphic->GetGameObject());
    return out;
}

GameObject* UIRuntime::Raycast(Vector2 p) const {
    // Every pointer sample asks this; walking from the top and stopping at the first hit spares building the
    // whole draw list (and the canvas-group alpha of every widget) each time.
    std::vector<Canvas*> registered;
    // Disabled and inactive canvases are passed as well; FindTopRayTarget does its own filtering.
    for (const Ref<Canvas>& c : canvases)
        if (Canvas* canvas = c.Get()) registered.push_back(canvas);
    // True with a null hit is a final answer, nothing is there; only false falls through to the
    // whole list.
    if (Graphic* hit = nullptr; FindTopRayTarget(p, registered, hit)) return hit ? hit->GetGameObject() : nullptr;
    auto all = RaycastAll(p);
    return all.empty() ? nullptr : all.front();
}

// A negative id asks about all pointers. The answer comes from each pointer's last sample, not
// from a new raycast.
bool UIRuntime::IsPointerOverGameObject(int pointerId) const {
    for (auto& [id, state] : pointers)
        if ((pointerId < 0 || id == pointerId) && state.data.pointerCurrentRaycast) return true;
    return false;
}

Vector2 UIRuntime::PointerPosition(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? Vector2{} : it->second.data.position;
}

bool UIRuntime::IsPointerDown(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.down;
}

void UIRuntime::DispatchQueued() {
    // Taken out of the member first, so input queued by a handler waits for the next dispatch and
    // does not disturb this loop.
    auto batch = std::move(queued);
    queued.clear();
    if (batchHook) batchHook(batch);
    for (const PointerInput& input : batch) Handle(input);
}

// Moving from button A to button B in the same panel exits A and enters B, while the panel hears
// nothing. Both passes go from the innermost object outwards, and pointerEnter changes between
// them. A null target exits the whole old chain.
void UIRuntime::HandleEnterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.Get();
    if (old == target) return;
    // Objects above both keep the pointer; only the parts of the chains below the common ancestor change.
    std::vector<GameObject*> oldChain, newChain;
    for (GameObject* g = old; g; g = g->ParentObject()) oldChain.push_back(g);
    for (GameObject* g = target; g; g = g->ParentObject()) newChain.push_back(g);
    auto inChain = [](const std::vector<GameObject*>& chain, GameObject* g) {
        return std::find(chain.begin(), chain.end(), g) != chain.end();
    };
    for (GameObject* g : oldChain) {
        if (inChain(newChain, g)) break;
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.pointerEnter = target;
    std::vector<GameObject*> entering;
    for (GameObject* g : newChain) {
        if (inChain(oldChain, g)) break;
        entering.push_back(g);
    }
    for (GameObject* g : entering)
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UIRuntime::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        const float threshold = DragThreshold();
        // Compared as squares to spare the root: with a threshold of 10, a move of (6, 8) gives
        // 100 >= 100 and starts the drag.
        const bool moved = (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold || moved) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // Once a drag starts, a press on something else (a button inside a scroll list) is over: no click.
    if (data.pointerPress && data.pointerPress.Get() != drag) {
        // The release is delivered here and pointerPress cleared, so the later Up does not deliver
        // it a second time.
        Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again from the Ref, since the handlers above may have destroyed the dragged object. The
    // sample that begins a drag also delivers its first OnDrag.
    if (GameObject* d = data.pointerDrag.Get())
        Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

void UIRuntime::Handle(const PointerInput& input) {
    PointerState& state = pointers[input.pointerId];
    PointerEventData& data = state.data;
    data.pointerId = input.pointerId;
    // Measured from this pointer's previous sample, so it has to be taken before the position is
    // overwritten.
    data.delta = input.position - data.position;
    data.position = input.position;
    data.used = false;
    GameObject* hit = Raycast(input.position);
    data.pointerCurrentRaycast = hit;

    switch (input.kind) {
        case PointerInput::Kind::Down: {
            if (state.down) break;  // a second down without an up: the platform lost a release; keep the first
            state.down = true;
            // A touch may land far from where the last one ended; that jump is not movement.
            data.delta = {};
            data.pressPosition = input.position;
            data.eligibleForClick = true;
            data.dragging = false;
            // Set before any handler runs, so one that clears it during the press makes the drag
            // begin at the next ProcessDrag, however small the move.
            data.useDragThreshold = true;
            HandleEnterExit(data, hit);
            GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            // With no down handler, the nearest click handler counts as pressed; otherwise an
            // object that only handles clicks could never match on release.
            if (!pressed) pressed = HandlerObject<IPointerClickHandler>(hit);
            data.pointerPress = pressed;
            data.rawPointerPress = hit;
            // Looked up apart from the press: for a button inside a scroll list, the button is
            // pressed and the list is the drag candidate.
            data.pointerDrag = HandlerObject<IDragHandler>(hit);
            if (GameObject* d = data.pointerDrag.Get())
                Execute<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
            break;
        }
        case PointerInput::Kind::Scroll:
            data.delta = {};
            data.scrollDelta = input.scrollDelta;
            ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
            break;
        case PointerInput::Kind::Move:
            HandleEnterExit(data, hit);
            if (state.down) ProcessDrag(data);
            break;
        case PointerInput::Kind::Up:
        case PointerInput::Kind::Cancel: {
            // An Up or Cancel without a press is ignored, hover included.
            if (!state.down) break;
            // The release may itself have moved. Pressed at (0, 0) and released at (30, 0) with no
            // Move between, a threshold of 10 is passed here, so begin, drag and end all come from
            // this one sample.
            if (!(data.delta == Vector2{})) ProcessDrag(data);
            state.down = false;
            if (GameObject* p = data.pointerPress.Get())
                Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            GameObject* clickHandler = HandlerObject<IPointerClickHandler>(hit);
            // A click needs press and release to resolve to the same object: sliding from one
            // button to another before letting go clicks neither. A Cancel never clicks.
            if (input.kind == PointerInput::Kind::Up && data.eligibleForClick && data.pointerPress &&
                data.pointerPress.Get() == clickHandler) {
                ++data.clickCount;
                Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
            if (data.dragging)
                if (GameObject* d = data.pointerDrag.Get())
                    Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
            // Recorded for every ended press, cancelled ones too, with both points in upper-left
            // coordinates.
            releases.push_back({ToGui(data.pressPosition), ToGui(data.position)});
            data.dragging = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
            data.pointerDrag.Reset();
            data.eligibleForClick = false;
            // A lifted finger or a cancelled pointer hovers over nothing, so everything entered is
            // exited; a mouse goes on hovering over what it hit.
            HandleEnterExit(data, input.touch || input.kind == PointerInput::Kind::Cancel ? nullptr : hit);
            break;
        }
    }
}

}  // namespace Engine
