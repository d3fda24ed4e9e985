/*
 * Fits root canvases to the screen and provides the canvases in drawing order. Enabling and
 * disabling register a canvas with the world's UIRuntime, and changes to the set or order are
 * reported there so that its kept list can follow. A fit takes the scale from the CanvasScaler on
 * the same object, through a memo, then sizes the rectangle in design pixels and scales it back up
 * to screen pixels. AllSorted hands out the runtime's list, while AllSortedFresh builds one from
 * the registered canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRuntime.h"

namespace Engine {

// FitToScreen divides by the scale, so it is kept at 0.0001 or more; a NaN fails the comparison
// and ends there too.
void Canvas::SetScaleFactor(float value) { scaleFactor = value > 1e-4f ? value : 1e-4f; }

namespace {
// The canvases and their order decide which layouts run and in what order, whatever object is watched.
void NoteCanvasSetChanged(const Canvas& canvas) {
    const GameObject* go = canvas.GetGameObject();
    if (!go) return;
    ++go->GetWorld().GetLayoutMarks().changes;
    if (UIRuntime* runtime = UIRuntime::Find(go->GetWorld())) runtime->NoteCanvasOrderChange();
}

// Compares bits instead of values, so that a NaN setting equals itself and does not defeat the
// memo on each fit. Zero and minus zero differ, which costs only one more computation.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void Canvas::SetSortingOrder(int value) {
    if (value == sortingOrder) return;
    sortingOrder = value;
    NoteCanvasSetChanged(*this);
}

void Canvas::Awake() {
    // Called for its effect alone: the world has its UI runtime from here on.
    UIRuntime::For(GetGameObject()->GetWorld());
    FitToScreen();
}

void Canvas::OnEnable() {
    UIRuntime::For(GetGameObject()->GetWorld()).AddCanvas(this);
    NoteCanvasSetChanged(*this);
}

void Canvas::OnDisable() {
    if (UIRuntime* runtime = UIRuntime::Find(GetGameObject()->GetWorld())) runtime->RemoveCanvas(this);
    NoteCanvasSetChanged(*this);
}

void Canvas::FitToScreen() {
    // A nested canvas only groups sorting; its placement belongs to its parent.
    if (GetTransform()->GetParent()) return;
    // A scaler added or removed moves the hierarchy count; its settings and the screen are compared as they are.
    const uint64_t hierarchy = GetGameObject()->GetWorld().HierarchyChanges();
    // The remembered scaler pointer is used only while the hierarchy count stands still. A new
    // lookup also drops the remembered scale, since another scaler may answer differently.
    if (fitMemo.hierarchy != hierarchy) {
        fitMemo.hierarchy = hierarchy;
        fitMemo.scaler = GetComponent<CanvasScaler>();
        fitMemo.known = false;
    }
    if (const CanvasScaler* scaler = fitMemo.scaler) {
        const int sw = Screen::Width(), sh = Screen::Height();
        const Vector2 reference = scaler->GetReferenceResolution();
        const float match = scaler->GetMatchWidthOrHeight();
        if (!fitMemo.known || sw != fitMemo.width || sh != fitMemo.height || !SameBits(reference, fitMemo.reference) ||
            !SameBits(match, fitMemo.match)) {
            fitMemo.scale = scaler->ScaleFor(sw, sh);
            fitMemo.width = sw;
            fitMemo.height = sh;
            fitMemo.reference = reference;
            fitMemo.match = match;
            fitMemo.known = true;
        }
        SetScaleFactor(fitMemo.scale);
    }
    RectTransform* rt = GetTransform()->AsRect();
    const float w = float(Screen::Width()), h = float(Screen::Height());
    if (rt) {
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        // The size is in design pixels and the local scale below undoes the division. A 1080 by
        // 2400 screen at scale 1.5 gives 720 by 1600, centred at (540, 1200).
        rt->SetSizeDelta({w / scaleFactor, h / scaleFactor});
        rt->SetAnchoredPosition({w / 2, h / 2});
    } else {
        GetTransform()->SetLocalPosition({w / 2, h / 2, 0});
    }
    GetTransform()->SetLocalScale({scaleFactor, scaleFactor, 1});
}

std::vector<Canvas*> Canvas::AllSorted() {
    if (!World::HasCurrent()) return {};
    World& world = World::Current();
    UIRuntime* runtime = UIRuntime::Find(world);
    if (!runtime) return {};
    return runtime->SortedCanvases(world);
}

std::vector<Canvas*> Canvas::AllSortedFresh() {
    std::vector<Canvas*> out;
    if (!World::HasCurrent()) return out;
    UIRuntime* runtime = UIRuntime::Find(World::Current());
    if (!runtime) return out;
    // Only canvases without a canvas above them are listed. The search starts at the parent's
    // object, so a canvas cannot find itself.
    for (Canvas* c : runtime->Canvases())
        if (!c->GetTransform()->GetParent() || !c->GetTransform()->GetParent()->GetGameObject()->GetComponentInParent<Canvas>())
            out.push_back(c);
    // The sort is stable, so canvases of equal order keep the order of the runtime's list.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("sortingOrder"); it != fields.end() && it->is_number_integer()) {
        // This bypasses SetSortingOrder, so the runtime has to be told here.
        sortingOrder = it->get<int>();
        if (UIRuntime* runtime = UIRuntime::Find(GetGameObject()->GetWorld())) runtime->NoteCanvasOrderChange();
    }
    if (auto it = fields.find("behindWorld"); it != fields.end() && it->is_boolean()) behindWorld = it->get<bool>();
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    // A reference side of zero or less has no usable ratio or logarithm, so the scale stays 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blend in log space, so that halfway between "fit width" and "fit height" treats both evenly.
    const float lw = std::log2(float(screenWidth) / referenceResolution.x);
    const float lh = std::log2(float(screenHeight) / referenceResolution.y);
    // For a 1440 by 1280 screen and a 720 by 1280 reference, lw is 1 and lh is 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::pow(2.0f, lw + (lh - lw) * std::clamp(match, 0.0f, 1.0f));
}

// The canvas may have woken and fitted itself before this scaler was there, so it is fitted again.
void CanvasScaler::Awake() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

void CanvasScaler::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("referenceResolution"); it != fields.end()) TemplateLoader::ReadVector2(*it, referenceResolution);
    if (auto it = fields.find("matchWidthOrHeight"); it != fields.end() && it->is_number()) match = it->get<float>();
}

}  // namespace Engine
